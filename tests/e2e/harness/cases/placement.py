"""Where the real modules open their windows under a window manager: beside the toolbar, never
over it, with the toolbar where it starts and with the toolbar moved to the screen's right
edge."""

import os
import subprocess

from .. import places, user
from ..clips import make_clip
from ..registry import CaseSkipped, case
from ..verdict import check, wait_until
from ..xserver import SCREEN
from .viewer3d import CUBE_X


def frame_of(session, window):
    """(x, y, width, height) of a window with the frame the window manager put around it."""
    x, y, width, height = session.desktop.geometry(window)
    extents = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"],
                             env=session.env, capture_output=True, text=True).stdout
    numbers = [int(n) for n in extents.split("=")[-1].replace(",", " ").split()
               if n.isdigit()] if "=" in extents else []
    left, right, top, bottom = numbers if len(numbers) == 4 else (0, 0, 0, 0)
    return x - left, y - top, width + left + right, height + top + bottom


def intersect(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def opened_window(session, path, title):
    user.open_file(session, path)
    found = wait_until(lambda: session.desktop.windows_named(title) or None,
                       f"the window of {os.path.basename(path)}", timeout=30)
    window = found[0]
    wait_until(lambda: session.desktop.visible_windows_of(session.toolbar.pid) is not None and
               window in {int(w) for w in session.desktop.xdotool(
                   "search", "--onlyvisible", "--name", title).split()},
               f"the window of {os.path.basename(path)} to show", timeout=30)
    return window


@case("module_windows_open_beside_the_toolbar")
def module_windows_open_beside_the_toolbar(world):
    kvo = os.path.join(world.build, "viewers", "kvo", "kvo-player")
    hux = os.path.join(world.build, "viewers", "hux", "hux-viewer")
    if not (os.path.exists(kvo) and os.path.exists(hux)):
        raise CaseSkipped("the real modules are not built")
    # The player's own video output, as a user has it: its window is what is looked at.
    session = world.session(kvo=kvo, hux=hux, settings={"LP_NUM_THREADS": "2"})
    session.start_window_manager()
    session.start_toolbar()
    clip = make_clip(session.path("clip.avi"), seconds=30)
    model = session.path("cube.x")
    with open(model, "w", encoding="ascii") as out:
        out.write(CUBE_X)
    # Dragged by its skin, the toolbar centres on the cursor: this puts its right edge on the
    # screen's.
    right_edge = (SCREEN[0] - (337 - places.CENTRE[0]), SCREEN[1] // 2)
    for where in ("where it starts", "at the screen's right edge"):
        if where != "where it starts":
            session.desktop.drag(session.at(*places.SKIN), [right_edge])
            wait_until(lambda: sum(session.desktop.geometry(session.window)[::2]) == SCREEN[0],
                       "the toolbar to stand at the right edge")
        toolbar = session.desktop.geometry(session.window)
        for path, title in ((clip, "^clip\\.avi$"), (model, "^cube\\.x$")):
            window = opened_window(session, path, title)
            shown = frame_of(session, window)
            check(not intersect(shown, toolbar),
                  f"{where}: the window of {os.path.basename(path)} at {shown} covers the "
                  f"toolbar at {toolbar}")
