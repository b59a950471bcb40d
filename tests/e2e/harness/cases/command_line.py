"""What the command line gets wrong or only asks about: --help and --version print and end with
status 0 without a toolbar; a later start with a path too long for the slot says so in a box of
its own and hands nothing over; a name that is not UTF-8 opens the file it names, first or handed
over."""

import subprocess

from .. import processes
from ..registry import case
from ..session import TITLE
from ..verdict import check, wait_until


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
        (["--help"], "C.UTF-8", "Использование: velmo [ФАЙЛ...]"),
        (["--help"], "en_US.UTF-8", "Usage: velmo [FILE...]"),
    ]
    for arguments, language, printed in cases:
        done = run_toolbar(session, arguments, language)
        output = done.stdout.decode(errors="replace")
        check(done.returncode == 0, f"{arguments} ended with status {done.returncode}")
        check(output.startswith(printed), f"{arguments} under {language} printed {output!r}")
        check(session.desktop.windows_named(TITLE) == [] and session.slot() in (None, ""),
              f"{arguments} started a toolbar")


@case("later_start_with_a_path_too_long_says_so")
def later_start_with_a_path_too_long_says_so(world):
    session = world.session()
    session.start_toolbar()
    session.wait_event("Kvo", "start")
    slot = session.slot()
    path = "/m/" + "x" * (64 * 1024) + ".mp3"
    later = processes.start(session.program + [path], cwd=session.work, env=session.env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        # The later start says so in a box of its own and hands nothing over.
        box = wait_until(lambda: min(session.desktop.visible_windows_of(later.pid), default=None),
                         "the later start's box")
        session.desktop.focus(box)
        session.desktop.key("Return")
        status = later.wait(timeout=20)
    finally:
        processes.end(later)
    check(status == 1, f"the later start ended with status {status}")
    check(session.slot() == slot, f"the slot holds {session.slot()[:80]!r}")
    check(session.toolbar.poll() is None, "the first toolbar runs on")


@case("name_not_utf8_opens_the_file_it_names")
def name_not_utf8_opens_the_file_it_names(world):
    session = world.session()
    # "café" in Latin-1: Python keeps the byte 0xE9 as U+DCE9, in the log as in the arguments.
    first = session.media(b"caf\xe9.mp3".decode("utf-8", "surrogateescape"))
    later = session.media(b"ol\xe9.ogg".decode("utf-8", "surrogateescape"))
    session.program = session.program + [first]
    session.start_toolbar()
    session.wait_event("Kvo", "took", f"Kvo.File.Open:{first};", timeout=20)
    done = subprocess.run(session.program[:-1] + [later], cwd=session.work, env=session.env,
                          timeout=60, stdin=subprocess.DEVNULL, capture_output=True)
    check(done.returncode == 0, f"the later start ended with status {done.returncode}")
    session.wait_event("Kvo", "took", f"Kvo.File.Open:{later};", timeout=20)
