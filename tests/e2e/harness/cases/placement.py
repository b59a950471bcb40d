"""Where the real modules open their windows under a window manager: beside the toolbar, never
over it, with the toolbar moved to the screen's left edge and to its right edge. (Centred, where
it starts on the suite's 1280 x 800 screen, the toolbar leaves no room for the 3D module's
640 x 480 window on any side.)"""

import os
import subprocess

from .. import places, user
from ..clips import make_clip
from ..real_modules import real_modules_session
from ..registry import case
from ..verdict import check, wait_until
from ..xserver import SCREEN
from .fitting import frame_of as whole_frame, intersect
from .viewer3d import write_cube


def frame_of(session, window):
    """(x, y, width, height) of a window with the frame the window manager put around it."""
    x, y, width, height = session.desktop.geometry(window)
    extents = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"],
                             env=session.env, capture_output=True, text=True).stdout
    numbers = [int(n) for n in extents.split("=")[-1].replace(",", " ").split()
               if n.isdigit()] if "=" in extents else []
    left, right, top, bottom = numbers if len(numbers) == 4 else (0, 0, 0, 0)
    return x - left, y - top, width + left + right, height + top + bottom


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
    # The player's own video output, as a user has it: its window is what is looked at.
    session = real_modules_session(world)
    clip = make_clip(session.path("clip.avi"), seconds=30)
    model = write_cube(session.path("cube.x"))
    # Dragged by its skin, the toolbar centres on the cursor: these put its left edge on the
    # screen's, then its right edge.
    edges = (("at the screen's left edge", places.CENTRE[0], 0),
             ("at the screen's right edge", SCREEN[0] - (337 - places.CENTRE[0]), SCREEN[0] - 337))
    for where, cursor_x, left in edges:
        session.desktop.drag(session.at(*places.SKIN), [(cursor_x, SCREEN[1] // 2)])
        wait_until(lambda: session.desktop.geometry(session.window)[0] == left,
                   f"the toolbar to stand {where}")
        toolbar = session.desktop.geometry(session.window)
        for path, title in ((clip, "^clip\\.avi$"), (model, "^cube\\.x$")):
            window = opened_window(session, path, title)
            shown = whole_frame(session, window)
            check(not intersect(shown, toolbar),
                  f"{where}: the window of {os.path.basename(path)} at {shown} covers the "
                  f"toolbar at {toolbar}")
