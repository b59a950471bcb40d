"""A Kvo.exe that is a launcher: it starts the real player and exits. One that exits with 0 has
handed over and is treated as a running module; one that fails, at start-up or at an open, or a
player that is killed, is explained in an error box."""

import os
import shutil
import signal
import time

from .. import looks, processes, user
from ..registry import case
from ..verdict import check, wait_for, wait_until
from .playback import open_in_new_player

# Starts the player in a session of its own, so that it outlives the launcher, and exits 0.
HANDS_OVER = """#!/bin/sh
setsid "$(dirname "$0")/player/Kvo" </dev/null >/dev/null 2>&1 &
exit 0
"""
FAILS = "#!/bin/sh\nexit 3\n"


def launcher_session(world, script):
    """A session whose modules/Kvo.exe is script, with module-sim as modules/player/Kvo."""
    session = world.session(settings={"VELMO_SIM_OUTLIVE_STARTER": "1",
                                      "VELMO_SIM_POSITION_MS": "100"})
    player = os.path.join(session.modules, "player")
    os.makedirs(player)
    shutil.copy2(os.path.join(session.build, "tools", "module_sim", "module-sim"),
                 os.path.join(player, "Kvo"))
    launcher = os.path.join(session.modules, "Kvo.exe")
    with open(launcher, "w", encoding="ascii") as out:
        out.write(script)
    os.chmod(launcher, 0o700)
    return session


def running_players(session):
    return processes.pids_running_from(os.path.join(session.modules, "player"))


def playing_is_shown(session):
    shot = session.shot()
    return looks.play_glyph(shot) == "pause" and looks.stop_glyph(shot) == "white"


def stopped_is_shown(session):
    shot = session.shot()
    return looks.play_glyph(shot) == "play" and looks.stop_glyph(shot) == "red"


def one_box(session, toolbar_only, what):
    """The one error box that has come up; moved off the toolbar so that its glyphs show."""
    box = session.new_window(toolbar_only, what)
    time.sleep(0.5)
    boxes = session.windows() - toolbar_only
    check(len(boxes) == 1, f"one box expected, {len(boxes)} up")
    session.desktop.xdotool("windowmove", str(box), "0", "0")
    return box


@case("launcher_module_hands_over")
def launcher_module_hands_over(world):
    session = launcher_session(world, HANDS_OVER)
    session.start_toolbar()
    session.wait_event("Kvo", "start", "cwd=" + session.work)
    wait_until(lambda: len(running_players(session)) == 1, "the launched player to run")
    clip = session.media("clip.avi")
    user.open_file(session, clip)
    # The start-up player may take the open itself before the switch writes its release.
    started = session.wait_event("Kvo", "start", "cwd=" + session.modules)
    opened = session.wait_event("Kvo", "took", f"Kvo.File.Open:{clip};", after=started)
    events = session.events()
    check(("Kvo", "took", "Kvo.Window.Free:") in events[:started],
          f"the running player did not take its release before the switch went on: {events}")
    session.wait_event("Kvo", "report", "Tbx.File.Length:10000;", after=opened)
    wait_until(lambda: playing_is_shown(session), "the toolbar to show playing")
    time.sleep(1.0)
    check(playing_is_shown(session), "the toolbar left the playing state")
    check(len(running_players(session)) == 1,
          f"{len(running_players(session))} players run the file")

    mark = len(session.events())
    second = session.media("second.avi")
    user.open_file(session, second)
    session.wait_event("Kvo", "took", f"Kvo.File.Open:{second};", after=mark)
    time.sleep(0.5)
    later = session.events()[mark:]
    check(not [e for e in later if e[1] == "start" or e[2] == "Kvo.Window.Free:"],
          f"the second video ran a switch: {later}")
    check(len(running_players(session)) == 1,
          f"{len(running_players(session))} players run after the second video")


@case("failing_launcher_is_explained")
def failing_launcher_is_explained(world):
    session = launcher_session(world, FAILS)
    session.start_toolbar()
    toolbar_only = {session.window}
    # The start-up player's failure is told at start-up, before any open.
    box = one_box(session, toolbar_only, "the error box of the player failed at start-up")
    session.desktop.focus(box)
    session.desktop.key("Return")
    wait_until(lambda: box not in session.windows(), "the box to close")
    user.open_file(session, session.media("clip.avi"), box_follows=True)
    one_box(session, toolbar_only, "the error box of the failed player")
    wait_until(lambda: stopped_is_shown(session), "the toolbar to show the stopped state")
    check(not running_players(session), "a player runs though the launcher started none")


@case("killed_player_is_explained")
def killed_player_is_explained(world):
    session = world.session(settings={"VELMO_SIM_POSITION_MS": "100"})
    session.start_toolbar()
    toolbar_only = {session.window}
    started = open_in_new_player(session, session.media("clip.avi"))
    session.wait_event("Kvo", "report", "Tbx.File.Length:10000;", after=started)
    wait_until(lambda: playing_is_shown(session), "the toolbar to show playing")
    # The start-up player ends after it has taken its release, maybe after its successor starts.
    wait_for(lambda: len(processes.pids_running_from(session.modules)), 1, "players that run:")
    os.kill(processes.pids_running_from(session.modules)[0], signal.SIGKILL)
    box = one_box(session, toolbar_only, "the error box of the killed player")
    wait_until(lambda: stopped_is_shown(session), "the toolbar to show the stopped state")
    # Dismissed, the next open starts a new player that plays the file.
    session.desktop.focus(box)
    session.desktop.key("Return")
    wait_until(lambda: box not in session.windows(), "the box to close")
    mark = len(session.events())
    again = session.media("again.avi")
    user.open_file(session, again)
    session.wait_event("Kvo", "start", after=mark)
    session.wait_event("Kvo", "took", f"Kvo.File.Open:{again};", after=mark)
    wait_until(lambda: playing_is_shown(session), "the toolbar to show playing again")
