"""The installed toolbar, started as its desktop entry starts it (Exec in the folder of Path=),
finds the installed media player module, plays a clip and releases the module on exit.

The install is made here into a prefix with a space in it, unless VELMO_INSTALLED_ROOT names a
folder holding an unpacked package, whose entry names /usr below that folder."""

import os
import shutil
import signal
import subprocess

from .. import clips, desktop_entry, looks, places, processes, user
from ..registry import CaseSkipped, case
from ..verdict import check, wait_until

RELEASE = "Kvo.Window.Free:"


def installed_entry(world, session):
    """The installed desktop entry, and the folder an unpacked package lies below ("")."""
    root = os.environ.get("VELMO_INSTALLED_ROOT", "")
    if root:
        return os.path.join(root, "usr", "share", "applications", "velmo.desktop"), root
    prefix = session.path("installed prefix")
    subprocess.run(["cmake", "--install", world.build, "--prefix", prefix], check=True,
                   timeout=120, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    return os.path.join(prefix, "share", "applications", "velmo.desktop"), root


def wait_for_playing(session):
    wait_until(lambda: (looks.seek_thumb_left(session.shot()) or 0) > places.SEEK_MIN,
               "the clip's position to move the seek thumb", timeout=20)


@case("installed_toolbar_finds_its_modules")
def installed_toolbar_finds_its_modules(world):
    # Null outputs: the player needs neither a display of its own nor a sound server.
    session = world.session(settings={"VELMO_KVO_TEST_OUTPUTS": "null"})
    entry, root = installed_entry(world, session)
    argv, folder = desktop_entry.launch(entry, root)
    session.run_from(argv, folder)
    clip = clips.make_clip(session.path("clip.avi"))

    session.start_toolbar()
    at_start = installed_players(session)
    # A video is another mode than none: the toolbar releases the player it started and starts
    # the installed one again, now in modules/.
    user.open_file(session, clip)
    wait_for_playing(session)
    wait_until(lambda: not any(processes.alive(pid) for pid in at_start),
               "the start-up player to end on its release")
    players = installed_players(session)

    # Held still, the player cannot take the release message before the slot is read here.
    for pid in players:
        os.kill(pid, signal.SIGSTOP)
    session.click(places.lbExit)
    wait_until(session.toolbar_ended, "the toolbar to end")
    check(session.toolbar.returncode == 0,
          f"the toolbar ended with status {session.toolbar.returncode}")
    check(session.slot() == RELEASE, f"the slot holds {session.slot()!r} after exit")
    for pid in players:
        os.kill(pid, signal.SIGCONT)
    wait_until(lambda: session.slot() != RELEASE and
               not any(processes.alive(pid) for pid in players),
               f"the player to take '{RELEASE}' and end", timeout=5)


@case("open_with_the_installed_entry_plays_the_file")
def open_with_the_installed_entry_plays_the_file(world):
    if not shutil.which("gio"):
        raise CaseSkipped("gio is not installed")
    session = world.session(settings={"VELMO_KVO_TEST_OUTPUTS": "null"})
    entry, root = installed_entry(world, session)
    if root:
        raise CaseSkipped("the unpacked package's entry names /usr, not where it lies")
    argv, folder = desktop_entry.launch(entry)
    session.run_from(argv, folder)
    clip = clips.make_clip(session.path("clip with spaces.avi"))
    # As a file manager's "Open with" does: the desktop starts the entry with the file.
    # The toolbar keeps gio's output open: it goes to a file, not to a pipe read to its end.
    with open(session.path("gio.log"), "wb") as output:
        subprocess.run(["gio", "launch", entry, clip], env=session.env, check=True,
                       timeout=60, stdin=subprocess.DEVNULL, stdout=output,
                       stderr=subprocess.STDOUT)
    session.window = wait_until(session.mapped_toolbar, "the toolbar window to be mapped")
    pid = int(session.desktop.xdotool("getwindowpid", session.window))
    try:
        wait_for_playing(session)
        check(installed_players(session), "the installed player plays the file")
    finally:
        processes.end_pid(pid)


def installed_players(session):
    """The ids of the running modules started from the installed modules/, each of which must
    be the installed player."""
    installed = os.path.realpath(os.path.join(session.modules, "Kvo.exe"))
    players = wait_until(lambda: processes.pids_running_from(session.modules),
                         f"a module to run from {session.modules}")
    started = {os.path.realpath(f"/proc/{pid}/exe") for pid in players}
    check(started == {installed}, f"the modules running are {started}, not {installed}")
    return players
