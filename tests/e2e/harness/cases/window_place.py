"""The player's window under openbox after it was placed beside the toolbar: full screen and
back returns it to its frame; minimised, the clip plays on; once the user has moved it, the next
video of another size opens where the user put it."""

import os
import time

from .. import user
from ..clips import make_clip
from ..registry import CaseSkipped, case
from ..verdict import check, wait_until
from .closing import thumb_moves
from .fitting import frame_of, shown_as


def settled_frame(session, window):
    """The window's frame once two looks half a second apart agree."""
    def same():
        first = frame_of(session, window)
        time.sleep(0.5)
        return first if frame_of(session, window) == first else None
    return wait_until(same, "the window to stand still")


@case("player_window_keeps_its_place")
def player_window_keeps_its_place(world):
    kvo = os.path.join(world.build, "viewers", "kvo", "kvo-player")
    if not os.path.exists(kvo):
        raise CaseSkipped("kvo-player is not built")
    session = world.session(kvo=kvo)
    session.start_window_manager()
    session.start_toolbar()
    small = make_clip(session.path("small.avi"), seconds=60, size=(320, 240))
    wide = make_clip(session.path("wide.avi"), seconds=60, size=(640, 360))
    user.open_file(session, small)
    window = shown_as(session, small)
    placed = settled_frame(session, window)

    session.desktop.xdotool("windowactivate", "--sync", window)
    session.desktop.key("f")
    wait_until(lambda: frame_of(session, window)[2] >= 1280, "full screen")
    session.desktop.key("f")
    check(settled_frame(session, window) == placed,
          f"back from full screen at {frame_of(session, window)}, placed at {placed}")

    session.desktop.xdotool("windowminimize", "--sync", window)
    for _ in range(3):
        wait_until(thumb_moves(session), "the clip to play on while minimised")
    session.desktop.xdotool("windowactivate", "--sync", window)

    # The user's move, as a drag of the title bar ends.
    session.desktop.xdotool("windowmove", window, 40, 420)
    moved = settled_frame(session, window)
    time.sleep(1.0)
    user.open_file(session, wide)
    check(shown_as(session, wide) == window, "the second video opened another window")
    time.sleep(2.0)
    now = settled_frame(session, window)
    check(now[:2] == moved[:2], f"the user's place {moved[:2]} was left for {now[:2]}")
    stuck = [line for line in open(session.path("velmo.log"), encoding="utf-8",
                                   errors="replace") if "stuck" in line.lower()]
    check(not stuck, f"the player's drawing got stuck: {stuck[:2]}")
