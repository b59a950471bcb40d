"""What the command line gets wrong or only asks about: --help and --version print and end with
status 0 without a toolbar."""

import subprocess

from ..registry import case
from ..session import TITLE
from ..verdict import check


def run_toolbar(session, arguments, language):
    """The toolbar program run to its end with arguments under the locale language."""
    env = dict(session.env, LANG=language, LANGUAGE="", LC_ALL="")
    return subprocess.run(session.program + arguments, cwd=session.work, env=env, timeout=20,
                          stdin=subprocess.DEVNULL, capture_output=True)


@case("help_and_version_print_and_end")
def help_and_version_print_and_end(world):
    session = world.session()
    cases = [
        (["--version"], "C.UTF-8", "velmo 0.1.0\n"),
        (["--help"], "C.UTF-8", "Использование: velmo [ФАЙЛ]"),
        (["--help"], "en_US.UTF-8", "Usage: velmo [FILE]"),
    ]
    for arguments, language, printed in cases:
        done = run_toolbar(session, arguments, language)
        output = done.stdout.decode(errors="replace")
        check(done.returncode == 0, f"{arguments} ended with status {done.returncode}")
        check(output.startswith(printed), f"{arguments} under {language} printed {output!r}")
        check(session.desktop.windows_named(TITLE) == [] and session.slot() in (None, ""),
              f"{arguments} started a toolbar")
