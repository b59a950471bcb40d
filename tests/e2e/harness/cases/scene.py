"""3D mode: a model file brings the 3D module and its strip; the material dialog's colour is
re-sent to the module for as long as the dialog shows."""

from .. import looks, places, screen, user
from ..registry import case
from ..verdict import check, wait_until


def open_model(world):
    session = world.session(settings={"VELMO_SIM_POSITION_MS": "0"})
    session.start_toolbar()
    path = session.media("ship.x")
    user.open_file(session, path)
    started = session.wait_event("Zyn", "start", "cwd=" + session.modules)
    session.wait_event("Zyn", "took", f"Zyn.File.Open:{path};", after=started)
    return session, started


def differs(a, b):
    return max(abs(p - q) for p, q in zip(a, b)) > 40


@case("model_file_shows_3d_strip")
def model_file_shows_3d_strip(world):
    session, started = open_model(world)
    check(("Kvo", "exit", "") in session.events()[:started], "the start-up Kvo did not end")
    wait_until(lambda: session.shot().count(places.STRIP, lambda rgb: not screen.is_black(rgb))
               > places.STRIP[2] * places.STRIP[3] // 2, "the 3D strip to show")
    shot = session.shot()
    art = looks.strip_art()
    for name, rect in places.STRIP_BUTTONS.items():
        glyph = sum(1 for x, y, rgb in shot.pixels(rect) if differs(rgb, art(x, y)))
        check(glyph >= 15, f"{name} shows no glyph on the strip ({glyph} pixels differ)")
    check(looks.seek_thumb_left(shot) is None, "the seek thumb shows in 3D mode")
    check(looks.play_glyph(shot) == "pause", "lbPlay does not show the pause glyph")


@case("material_colour_is_resent")
def material_colour_is_resent(world):
    session, _ = open_model(world)
    material = user.open_material_dialog(session)
    mark = len(session.events())
    chooser = user.open_diffuse_chooser(session, material)
    # While the colour dialog is open the swatch's own colour, white, goes out.
    session.wait_event("Zyn", "took", "Zyn.Object.Diffuse:16777215;", after=mark)
    user.choose_colour(session, chooser, "#ff0000")
    mark = len(session.events())
    for _ in range(3):
        mark = session.wait_event("Zyn", "took", "Zyn.Object.Diffuse:255;", after=mark) + 1
    left, top, _, _ = session.desktop.geometry(material)
    swatch_x, swatch_y, width, height = places.stDiffuse
    swatch = (left + swatch_x + 4, top + swatch_y + 4, width - 8, height - 8)
    red = screen.take(session.env).count(swatch, screen.is_red)
    check(red == (width - 8) * (height - 8), "the diffuse swatch is not red")
