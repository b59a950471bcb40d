#!/usr/bin/python3
"""The end-to-end suite: the built toolbar under Xvfb, module-sim as its modules, xdotool as
the user; the verdict from the mailbox slot, the modules' log and screenshots.

usage: run_e2e.py [--build DIR] [--keep] [CASE...]   (all cases when none is named)
       run_e2e.py --list
"""

import argparse
import os
import signal
import sys
import time
import traceback

# The source tree stays clean: no __pycache__ folders beside the suite.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))

from harness import cases, registry, xserver  # noqa: E402  (cases registers itself)
from harness.session import Session  # noqa: E402
from harness.verdict import CaseFailure  # noqa: E402

SKIPPED = 77


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.environ.get("VELMO_BUILD_DIR", "build"))
    parser.add_argument("--keep", action="store_true",
                        help="keep every case's folder, not only those of failed cases")
    parser.add_argument("--list", action="store_true", help="print the cases' names and stop")
    parser.add_argument("names", nargs="*", metavar="CASE")
    arguments = parser.parse_args()
    if arguments.list:
        print("\n".join(registry.CASES))
        sys.exit(0)
    unknown = [name for name in arguments.names if name not in registry.CASES]
    if unknown:
        parser.error("unknown case(s): " + ", ".join(unknown) + "; known: " +
                     ", ".join(registry.CASES))
    return arguments


def run_case(name, build, desktop, keep):
    """'pass', 'skip' or 'fail', with a line of explanation; the case's processes are ended
    whatever happened."""
    world = registry.World(build, desktop, Session)
    started = time.monotonic()
    outcome, detail = "pass", ""
    try:
        registry.CASES[name](world)
    except registry.CaseSkipped as skipped:
        outcome, detail = "skip", str(skipped)
    except CaseFailure as failure:
        outcome, detail = "fail", str(failure)
    except Exception as error:  # a broken step is a failed case, not a stopped suite
        frames = traceback.extract_tb(error.__traceback__)
        # The innermost step of the suite's own that failed, rather than a library's line.
        where = [frame for frame in frames if frame.filename.startswith(HERE)][-1]
        outcome = "fail"
        detail = f"{type(error).__name__}: {error} ({os.path.basename(where.filename)}:" \
                 f"{where.lineno})"
    finally:
        failed = outcome == "fail"
        for session in world.sessions:
            if failed:
                session.save_screen("screen-at-failure")
                detail += f" (evidence kept in {session.root})"
            session.close(keep=keep or failed)
    return outcome, detail, time.monotonic() - started


def main():
    arguments = parse_arguments()
    build = os.path.abspath(arguments.build)
    # SIGTERM (a test driver's timeout) must run the clean-up below like any other failure.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    server = xserver.XServer()
    counts = {"pass": 0, "fail": 0, "skip": 0}
    try:
        desktop = xserver.Desktop(server)
        for name in arguments.names or list(registry.CASES):
            outcome, detail, seconds = run_case(name, build, desktop, arguments.keep)
            counts[outcome] += 1
            line = f"{outcome.upper():4} {name} ({seconds:.1f} s)"
            print(line + (": " + detail if detail else ""), flush=True)
    finally:
        server.stop()
    print(f"{counts['pass']} passed, {counts['fail']} failed", flush=True)
    if counts["fail"]:
        return 1
    # Only skipped cases: tell a test driver (CTest's SKIP_RETURN_CODE) so.
    return SKIPPED if counts["skip"] and not counts["pass"] else 0


if __name__ == "__main__":
    sys.exit(main())
