"""One toolbar per session: a later start hands its file to the running toolbar (or brings it
to the front) and ends with status 0; a toolbar that was killed leaves nothing that stops the
next start; a file named on the command line opens as if chosen in the open dialog."""

import os
import signal
import subprocess

from .. import processes
from ..registry import case
from ..session import TITLE
from ..verdict import check, wait_until


def start_again(session, arguments, folder=None):
    """A later start of the toolbar as a user or the desktop makes it; its exit status."""
    later = subprocess.run(session.program + arguments, cwd=folder or session.work,
                           env=session.env, timeout=60, stdin=subprocess.DEVNULL,
                           capture_output=True)
    check(later.returncode == 0, f"the later start ended with status {later.returncode}: "
          f"{later.stderr.decode(errors='replace')}")


def one_toolbar_window(session):
    windows = session.desktop.windows_named(TITLE)
    check(len(windows) == 1, f"{len(windows)} toolbar windows")


@case("later_start_hands_its_file_to_the_first")
def later_start_hands_its_file_to_the_first(world):
    session = world.session()
    session.start_toolbar()
    session.wait_event("Kvo", "start")
    for name, folder in (("clip.avi", None), ("song.mp3", session.root)):
        path = session.media(name)
        # A name relative to the folder the later start runs in stands for the same file.
        start_again(session, [name if folder else path], folder)
        session.wait_event("Kvo", "took", f"Kvo.File.Open:{path};")
        check(session.toolbar.poll() is None, "the first toolbar runs on")
        one_toolbar_window(session)


@case("later_start_without_a_file_raises_the_first")
def later_start_without_a_file_raises_the_first(world):
    session = world.session()
    session.start_window_manager()
    session.start_toolbar()
    session.desktop.xdotool("windowminimize", "--sync", session.window)
    wait_until(lambda: session.window not in session.windows(), "the toolbar to be minimised")
    start_again(session, [])
    wait_until(lambda: session.window in session.windows(), "the toolbar to come back")
    one_toolbar_window(session)
    check(session.slot() == "", f"the slot holds {session.slot()!r}: nothing was opened")


@case("killed_toolbar_leaves_no_stale_lock")
def killed_toolbar_leaves_no_stale_lock(world):
    session = world.session()
    session.start_toolbar()
    session.wait_event("Kvo", "start")
    os.kill(session.toolbar.pid, signal.SIGKILL)
    session.toolbar.wait(timeout=10)
    for pid in processes.pids_running_from(session.modules):
        processes.end_pid(pid)
    session.start_toolbar()
    path = session.media("clip.avi")
    start_again(session, [path])
    session.wait_event("Kvo", "took", f"Kvo.File.Open:{path};")
    one_toolbar_window(session)


@case("file_on_the_command_line_opens")
def file_on_the_command_line_opens(world):
    session = world.session()
    path = session.media("scene.md2")
    session.program = session.program + [path]
    session.start_toolbar()
    # A model is for the 3D module: the toolbar releases the player it started with and
    # starts Hux, which gets the file.
    session.wait_event("Zyn", "took", f"Zyn.File.Open:{path};", timeout=20)
    one_toolbar_window(session)
