"""The real media player's own video window through the toolbar, under openbox, as a user works
it: a video opened with the open dialog, its window closed with Alt+F4 (with repeat on and off
alike the window stays closed, the toolbar shows stopped and the play glyph plays it again), then
an audio file and another video through the dialog; each plays, and the exit glyph ends the
player."""

import os
import shutil
import time

from .. import clips, looks, places, processes, user
from ..registry import CaseSkipped, case
from ..sound import SoundServer
from ..verdict import check, wait_until


def thumb_moves(session, what):
    """Checks that the seek thumb moves on, as it does while the file plays."""
    def moved():
        first = looks.seek_thumb_left(session.shot())
        time.sleep(0.6)
        second = looks.seek_thumb_left(session.shot())
        return first is not None and second is not None and second > first
    wait_until(moved, f"the seek thumb to follow the {what}", timeout=20)


def shown_window(session, name):
    """The player's window titled name, once it is shown."""
    def shown():
        windows = session.desktop.xdotool("search", "--onlyvisible", "--name",
                                          f"^{name}$").split()
        return int(windows[0]) if windows else None
    return wait_until(shown, f"the video window '{name}' to show", timeout=20)


def window_hidden(session, name):
    return not session.desktop.xdotool("search", "--onlyvisible", "--name", f"^{name}$").split()


def close_with_alt_f4(session, window):
    user.press_alt_f4(session, window)
    wait_until(lambda: window_hidden(session, "clip.avi"), "Alt+F4 to hide the video window")


@case("real_player_window_through_the_toolbar")
def real_player_window_through_the_toolbar(world):
    player = os.path.join(world.build, "viewers", "kvo", "kvo-player")
    if not os.path.exists(player):
        raise CaseSkipped("kvo-player is not built")
    if shutil.which("pulseaudio") is None:
        raise CaseSkipped("pulseaudio is not installed")
    # The player's own outputs, as a user has them: its window and a sound server.
    session = world.session(kvo=player)
    session.env["PULSE_SERVER"] = SoundServer(session).address
    session.start_window_manager()
    session.start_toolbar()
    clip = clips.make_clip(session.path("clip.avi"), seconds=30)
    user.open_file(session, clip)
    window = shown_window(session, "clip.avi")
    thumb_moves(session, "clip")

    # Repeat is on: the close is the user's stop all the same, not an end to repeat.
    close_with_alt_f4(session, window)
    wait_until(lambda: looks.play_glyph(session.shot()) == "play",
               "the toolbar to show stopped, repeat being on")
    check(window_hidden(session, "clip.avi"), "the closed window came back, repeat being on")
    session.click(places.lbPlay)
    check(shown_window(session, "clip.avi") == window, "the video came back in another window")
    thumb_moves(session, "clip played again after the close")

    session.click(places.lbRepeat)
    user.click_away(session)
    wait_until(lambda: looks.repeat_is_off(session.shot()), "repeat to be off")
    close_with_alt_f4(session, window)
    wait_until(lambda: looks.play_glyph(session.shot()) == "play", "the toolbar to show stopped")
    check(processes.pids_running_from(session.modules), "the player ended with its window")
    session.click(places.lbPlay)
    check(shown_window(session, "clip.avi") == window, "the video came back in another window")
    thumb_moves(session, "clip played again")

    tone = clips.make_clip(session.path("tone.wav"), seconds=30)
    user.open_file(session, tone)
    wait_until(lambda: window_hidden(session, "clip.avi"), "the audio file to hide the window")
    thumb_moves(session, "audio file")

    other = clips.make_clip(session.path("other.avi"), seconds=30)
    user.open_file(session, other)
    shown_window(session, "other.avi")
    thumb_moves(session, "second clip")

    players = processes.pids_running_from(session.modules)
    session.click(places.lbExit)
    wait_until(lambda: not any(processes.alive(pid) for pid in players),
               "the player to end after the exit glyph", timeout=5)
