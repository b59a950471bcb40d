"""The toolbar on a screen of two device pixels per pixel: twice the size in device pixels, the
same shape, and the skin's twice-as-dense bitmaps on screen rather than an enlargement."""

import os
import subprocess

from .. import bitmap, looks
from ..registry import case
from ..verdict import check

# The capsule's left end and rim, in toolbar pixels; the background bitmap lies at (8, 2).
RIM = (12, 100, 30, 40)
BACKGROUND_AT = (8, 2)


def shape_extents(session):
    """The window's shape extents as (width, height, left, top) in device pixels."""
    info = subprocess.run(["xwininfo", "-shape", "-id", str(session.window)], env=session.env,
                          capture_output=True, text=True, timeout=20, check=True).stdout
    line = next(line for line in info.splitlines() if "shape extents" in line)
    size, left, top = line.split()[-1].split("+")
    width, height = size.split("x")
    return int(width), int(height), int(left), int(top)


@case("dense_screen_draws_the_crisp_skin")
def dense_screen_draws_the_crisp_skin(world):
    session = world.session(settings={"QT_SCALE_FACTOR": "2"})
    session.start_toolbar()
    _, _, width, height = session.desktop.geometry(session.window)
    check((width, height) == (674, 488), f"the window is {width} x {height} device pixels")
    # The capsule, 309 x 114 at (12, 65), and nothing beside it takes the screen.
    check(shape_extents(session) == (618, 228, 24, 130),
          f"the window's shape is {shape_extents(session)}")

    _, _, dense = bitmap.read(os.path.join(looks.SKIN, "background@2x.bmp"))
    _, _, plain = bitmap.read(os.path.join(looks.SKIN, "background.bmp"))
    shot = session.shot()
    left, top, rim_width, rim_height = RIM
    unlike_enlarged = 0
    for y in range(2 * top, 2 * (top + rim_height)):
        for x in range(2 * left, 2 * (left + rim_width)):
            inside = (x - 2 * BACKGROUND_AT[0], y - 2 * BACKGROUND_AT[1])
            shown = shot.pixel(x, y)
            check(shown == dense(*inside),
                  f"device pixel {(x, y)} shows {shown}, the dense skin has {dense(*inside)}")
            unlike_enlarged += shown != plain(inside[0] // 2, inside[1] // 2)
    drawn = 4 * rim_width * rim_height
    check(unlike_enlarged > drawn // 2,
          f"only {unlike_enlarged} of {drawn} pixels differ from the plain skin enlarged")
