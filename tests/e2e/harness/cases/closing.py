"""A module window the user closes stays closed, under openbox with the real modules: with
repeat on and off, by its close button and by Alt+F4, for the video and the 3D window. Each
time the window stays hidden, the toolbar shows stopped with the seek thumb at its start, and
one click on play brings the window back playing."""

import os
import time

from .. import looks, places, user
from ..clips import make_clip
from ..real_modules import real_modules_session
from ..registry import case
from ..verdict import check, wait_until
from .fitting import inside_of, shown_as
from .viewer3d import write_cube

# How long a closed window is watched for coming back by itself.
STAYS_CLOSED = 2.0


def press_close_button(session, window):
    """Clicks the close button at the right end of the window manager's title bar."""
    session.desktop.xdotool("windowactivate", "--sync", window)
    x, y, width, height = inside_of(session, window)
    extents = session.window_property("-id", window, "_NET_FRAME_EXTENTS").split("=")[-1]
    left, right, top, bottom = (int(n) for n in extents.replace(",", " ").split())
    session.desktop.click(x + width + right - 12, y - top // 2)


CLOSES = {"the close button": press_close_button, "Alt+F4": user.press_alt_f4}


def hidden(session, window):
    return window not in {int(w) for w in session.desktop.xdotool(
        "search", "--onlyvisible", "--name", ".").split()}


def thumb_moves(session):
    def moved():
        first = looks.seek_thumb_left(session.shot())
        time.sleep(0.6)
        second = looks.seek_thumb_left(session.shot())
        return first is not None and second is not None and second > first
    return moved


def set_repeat(session, on):
    if looks.repeat_is_off(session.shot()) == on:
        session.click(places.lbRepeat)
        user.click_away(session)
    wait_until(lambda: looks.repeat_is_off(session.shot()) != on,
               f"repeat to be {'on' if on else 'off'}")


@case("closed_module_windows_stay_closed")
def closed_module_windows_stay_closed(world):
    session = real_modules_session(world)
    clip = make_clip(session.path("clip.avi"), seconds=60)
    model = write_cube(session.path("cube.x"))
    # Repeat is set in the player's layout: the 3D layout has no repeat glyph.
    for repeat in (True, False):
        for path, plays in ((clip, True), (model, False)):
            user.open_file(session, path)
            window = shown_as(session, path)
            if plays:
                set_repeat(session, repeat)
            for how, close in CLOSES.items():
                what = f"{os.path.basename(path)}, repeat {'on' if repeat else 'off'}, {how}"
                if plays:
                    wait_until(thumb_moves(session), f"{what}: the clip to play")
                close(session, window)
                wait_until(lambda: hidden(session, window), f"{what}: the window to hide")
                wait_until(lambda: looks.play_glyph(session.shot()) == "play",
                           f"{what}: the toolbar to show stopped")
                deadline = time.monotonic() + STAYS_CLOSED
                while time.monotonic() < deadline:
                    check(hidden(session, window), f"{what}: the window came back by itself")
                    time.sleep(0.2)
                # A still model has no length: its thumb stays off the band in the 3D layout.
                starts = (places.SEEK_MIN,) if plays else (places.SEEK_MIN, None)
                check(looks.seek_thumb_left(session.shot()) in starts,
                      f"{what}: the thumb is not at its start")
                check(looks.play_glyph(session.shot()) == "play",
                      f"{what}: the toolbar left the stopped state")
                session.click(places.lbPlay)
                user.click_away(session)
                check(shown_as(session, path) == window, f"{what}: another window came back")
                wait_until(lambda: looks.play_glyph(session.shot()) == "pause",
                           f"{what}: the toolbar to show playing")
                if plays:
                    wait_until(thumb_moves(session), f"{what}: the clip to play again")
            # The player's window may come back at its next picture: the dialog must keep the
            # focus while the next path is typed.
            time.sleep(1.5)
