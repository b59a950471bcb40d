#!/usr/bin/python3
"""velmo-conform against module-sim, the shipped player and deliberately faulty modules.

Each case starts the kit on one module and checks its exit status and which required rows
failed: a faulty module must fail exactly the row of the rule it breaks.

usage: run_conform.py [--build DIR] CASE
       run_conform.py --list
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

# The source tree stays clean: no __pycache__ folders beside the suite.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import test_locale  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, 'faulty_module.py')
KIT_BOUND_SECONDS = 100


class Case:
    """A module to make, the kit's options, and the verdict expected of the kit."""

    def __init__(self, module, exit_code, failing=(), tag=None, environment=None, text=False,
                 arguments=(), not_judged=(), passing=()):
        self.module = module
        self.passing = set(passing)
        self.not_judged = set(not_judged)
        self.arguments = list(arguments)
        self.exit_code = exit_code
        self.failing = set(failing)
        self.tag = tag
        self.environment = environment or {}
        self.text = text


def module_sim(build, folder):
    return os.path.join(build, 'tools', 'module_sim', 'module-sim')


def shipped_player(build, folder):
    return os.path.join(build, 'run', 'modules', 'Kvo.exe')


def shipped_3d_viewer(build, folder):
    return os.path.join(build, 'run', 'modules', 'Hux.exe')


def launcher(build, folder):
    """A launcher that starts module-sim in a session of its own and exits 0 at once."""
    return script(folder, 'setsid %s --tag Kvo </dev/null >/dev/null 2>&1 &\nexit 0'
                  % module_sim(build, folder))


def faulty(fault):
    def make(build, folder):
        return script(folder, 'exec /usr/bin/python3 %s --fault %s' % (FIXTURE, fault))
    return make


def script(folder, body, mode=0o755):
    path = os.path.join(folder, 'module')
    with open(path, 'w', encoding='utf-8') as out:
        out.write('#!/bin/sh\n%s\n' % body)
    os.chmod(path, mode)
    return path


PLAYBACK_ROWS = {'position-advances', 'pause', 'play', 'seek', 'stop', 'end-stop', 'repeat',
                 'close'}

CASES = {
    'module-sim': Case(module_sim, 0),
    'module-sim-3d': Case(module_sim, 0, tag='Zyn'),
    'module-sim-table': Case(module_sim, 0, text=True),
    # A 400 ms animation ends under the playback rows: they are not judged, and say why.
    'short-animation': Case(module_sim, 0, tag='Zyn', environment={'VELMO_SIM_LENGTH': '400'},
                            not_judged=PLAYBACK_ROWS),
    'sound-fixture': Case(faulty('none'), 0),
    'never-takes': Case(faulty('never-takes'), 1, {'takes-own', 'garbage', 'free'}),
    'takes-every-tag': Case(faulty('takes-all'), 1, {'leaves-others'}),
    'overwrites': Case(faulty('overwrites'), 1, {'no-overwrite'}, text=True),
    'non-integer-length': Case(faulty('bad-length'), 1, {'length'}),
    'never-reports-stop': Case(faulty('no-stop'), 1, {'end-stop'}),
    'malformed-close-report': Case(faulty('bad-close'), 1, {'close-report'}),
    'ignores-free': Case(module_sim, 1, {'free'}, environment={'VELMO_SIM_IGNORE_FREE': '1'}),
    'runs-on-after-free': Case(faulty('runs-on-after-free'), 1, {'free'}),
    'frees-window-only': Case(faulty('runs-on-after-free'), 0,
                              arguments=['--keeps-running-on-free']),
    'missing-module': Case(lambda build, folder: os.path.join(folder, 'absent'), 2),
    'not-executable': Case(lambda build, folder: script(folder, 'exit 0', 0o644), 2),
    'ends-at-start': Case(lambda build, folder: script(folder, 'echo no display >&2; exit 3'),
                          2),
    'launcher-hands-over': Case(launcher, 0, environment={'VELMO_SIM_OUTLIVE_STARTER': '1'}),
    'kvo-player': Case(shipped_player, 0, environment={'VELMO_KVO_TEST_OUTPUTS': 'null'}),
    # Its video window needs a display: CTest runs this case under xvfb-run, and the kit closes
    # the window as a window manager does.
    'kvo-player-window': Case(shipped_player, 0,
                              environment={'VELMO_KVO_TEST_OUTPUTS': 'window,null'},
                              passing={'close', 'close-report'}),
    # Its window needs a display: CTest runs this case under xvfb-run.
    'hux-viewer': Case(shipped_3d_viewer, 0, tag='Zyn'),
}


def fail(text):
    print('FAIL: ' + text)
    sys.exit(1)


def run_kit(build, case, module):
    kit = os.path.join(build, 'tools', 'velmo_conform', 'velmo-conform')
    command = [kit] + ([] if case.text else ['--json'])
    command += (['--tag', case.tag] if case.tag else []) + case.arguments
    environment = dict(test_locale.environment(os.environ), **case.environment)
    test_locale.require(environment)
    try:
        done = subprocess.run(command + [module], capture_output=True, text=True,
                              env=environment, timeout=KIT_BOUND_SECONDS)
    except subprocess.TimeoutExpired:
        fail('the kit did not finish within %d s' % KIT_BOUND_SECONDS)
    print(done.stdout, end='')
    print(done.stderr, end='', file=sys.stderr)
    if done.returncode != case.exit_code:
        fail('exit status %d, expected %d' % (done.returncode, case.exit_code))
    return done.stdout


def judge_json(case, output):
    try:
        verdict = json.loads(output)
    except json.JSONDecodeError as error:
        fail('the --json output does not parse: %s' % error)
    if verdict['exit'] != case.exit_code:
        fail('the document says exit %d' % verdict['exit'])
    if case.exit_code == 2:
        if not verdict.get('error') or verdict['checks']:
            fail('a module that cannot run needs an error and no checks')
        return
    for check in verdict['checks']:
        if set(check) != {'id', 'check', 'required', 'result', 'seconds', 'detail', 'slot'}:
            fail('row %s has the fields %s' % (check['id'], sorted(check)))
        if check['required'] and check['result'] == 'fail' and check['slot'] is None:
            fail('failed row %s does not say what the slot held' % check['id'])
    failed = {c['id'] for c in verdict['checks'] if c['required'] and c['result'] == 'fail'}
    if failed != case.failing:
        fail('failed rows %s, expected %s' % (sorted(failed), sorted(case.failing)))
    passed = {c['id'] for c in verdict['checks'] if c['result'] == 'pass'}
    if not case.passing <= passed:
        fail('rows %s did not pass' % sorted(case.passing - passed))
    not_judged = {c['id'] for c in verdict['checks']
                  if c['result'] == 'skipped' and c['detail'].startswith('not judged: ')}
    if not_judged != case.not_judged:
        fail('rows not judged %s, expected %s' % (sorted(not_judged), sorted(case.not_judged)))


def judge_table(case, output):
    lines = output.splitlines()
    if lines[-1] != 'verdict: ' + ('pass' if case.exit_code == 0 else 'fail'):
        fail('the table ends with %r' % lines[-1])
    failed = [i for i, line in enumerate(lines) if ' fail ' in line and '(advisory)' not in line]
    if len(failed) != len(case.failing):
        fail('%d failed rows in the table, expected %d' % (len(failed), len(case.failing)))
    for i in failed:
        if 'slot held ' not in lines[i + 1]:
            fail('no "slot held" line under %r' % lines[i])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--build', default=os.environ.get('VELMO_BUILD_DIR', 'build'))
    parser.add_argument('--list', action='store_true', help="print the cases' names and stop")
    parser.add_argument('case', nargs='?', choices=sorted(CASES))
    arguments = parser.parse_args()
    if arguments.list:
        print('\n'.join(CASES))
        return
    if not arguments.case:
        parser.error('name a case')
    case = CASES[arguments.case]
    with tempfile.TemporaryDirectory(prefix='velmo-conform-test-') as folder:
        output = run_kit(os.path.abspath(arguments.build), case,
                         case.module(os.path.abspath(arguments.build), folder))
    (judge_table if case.text else judge_json)(case, output)
    print('PASS')


if __name__ == '__main__':
    main()
