"""The real 3D module in place of module-sim: a model opened through the toolbar shows in the
module's window, and the material dialog's red turns it red."""

import os
import time

from .. import screen, user
from ..registry import CaseSkipped, case
from ..verdict import check, wait_until

# A cube of side 2 in DirectX text form.
CUBE_X = """xof 0303txt 0032
Frame Body {
 FrameTransformMatrix {
  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;
 }
 Mesh {
  8;
  -1.0;-1.0;-1.0;, 1.0;-1.0;-1.0;, 1.0;1.0;-1.0;, -1.0;1.0;-1.0;,
  -1.0;-1.0;1.0;, 1.0;-1.0;1.0;, 1.0;1.0;1.0;, -1.0;1.0;1.0;;
  12;
  3;4,5,6;, 3;4,6,7;, 3;1,0,3;, 3;1,3,2;, 3;0,4,7;, 3;0,7,3;,
  3;5,1,2;, 3;5,2,6;, 3;7,6,2;, 3;7,2,3;, 3;0,1,5;, 3;0,5,4;;
 }
}
"""


def write_cube(path):
    """Writes the cube to path and gives the path back."""
    with open(path, "w", encoding="ascii") as out:
        out.write(CUBE_X)
    return path


def model_colour(session, window):
    """The colour in the middle of the module's window."""
    x, y, width, height = session.desktop.geometry(window)
    return screen.take(session.env).pixel(x + width // 2, y + height // 2)


def picture(session, window):
    """The pixels of the module's window, row by row."""
    x, y, width, height = session.desktop.geometry(window)
    return [rgb for _, _, rgb in screen.take(session.env).pixels((x, y, width, height))]


def covered(session, window):
    """How many pixels of the module's window the model covers (not its dark background)."""
    return sum(1 for rgb in picture(session, window) if max(rgb) > 90)


def changed(before, after):
    """The share of pixels that differ between two pictures of the window."""
    return sum(1 for a, b in zip(before, after) if a != b) / max(len(before), 1)


def reddish(rgb):
    r, g, b = rgb
    return r > 2 * g + 40 and r > 2 * b + 40


@case("model_shows_in_hux_and_turns_red")
def model_shows_in_hux_and_turns_red(world):
    hux = os.path.join(world.build, "viewers", "hux", "hux-viewer")
    if not os.path.exists(hux):
        raise CaseSkipped("the 3D module is not built")
    session = world.session(hux=hux, settings={"LP_NUM_THREADS": "2"})
    desktop = session.desktop
    session.start_toolbar()
    model = write_cube(session.path("cube.x"))
    user.open_file(session, model)
    found = wait_until(lambda: desktop.windows_named("^cube\\.x$"), "the module's window",
                       timeout=20)
    viewer = found[0]
    # Out of the way of the toolbar and its dialogs, which open over the toolbar.
    left, top, width, _ = desktop.geometry(session.window)
    desktop.xdotool("windowsize", viewer, 360, 300)
    desktop.xdotool("windowmove", viewer, 0 if left > 400 else 900, 0)
    wait_until(lambda: not reddish(model_colour(session, viewer)) and
               max(model_colour(session, viewer)) > 120, "the cube to show, lit")

    material = user.open_material_dialog(session)
    chooser = user.open_diffuse_chooser(session, material)
    user.choose_colour(session, chooser, "#ff0000")
    wait_until(lambda: reddish(model_colour(session, viewer)), "the cube to turn red",
               timeout=10)
    time.sleep(0.6)
    check(reddish(model_colour(session, viewer)), "the cube did not stay red")

    # The user turns the model with the mouse and zooms with the wheel in the module's window.
    x, y, width, height = desktop.geometry(viewer)
    framed = covered(session, viewer)
    desktop.xdotool("mousemove", x + width // 2, y + height // 2)
    for _ in range(3):
        desktop.xdotool("click", 4)
    wait_until(lambda: covered(session, viewer) > framed * 1.3, "the wheel to zoom in")
    zoomed = picture(session, viewer)
    desktop.drag((x + 60, y + height // 2), [(x + 140, y + height // 2 - 60)])
    wait_until(lambda: changed(zoomed, picture(session, viewer)) > 0.2,
               "the drag to turn the model")
