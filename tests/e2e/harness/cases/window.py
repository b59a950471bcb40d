"""The window is moved by its skin, and its see-through pixels pass the mouse on."""

import os
import time

from .. import places
from ..registry import case
from ..verdict import check, wait_until

# Presses that must drag: (what, mouse button, where on the toolbar).
DRAG_PRESSES = [
    ("bare skin, left button", 1, places.SKIN),
    ("bare skin, right button", 3, places.SKIN),
    ("disabled lbLast, left button", 1, places.centre(places.lbLast)),
]
STOPS = [(640, 400), (700, 450)]


@case("drag_window_by_skin")
def drag_window_by_skin(world):
    session = world.session()
    session.start_toolbar()
    desktop = session.desktop
    for what, button, point in DRAG_PRESSES:
        desktop.press(*session.at(*point), button=button)
        for stop in STOPS:
            time.sleep(0.05)
            desktop.move(*stop)
            expected = (stop[0] - places.CENTRE[0], stop[1] - places.CENTRE[1])
            wait_until(lambda: session.origin() == expected,
                       f"{what}: the window to centre on the cursor at {stop}", timeout=3)
        desktop.release(button)
        desktop.move(900, 700)
        time.sleep(0.2)
        check(session.origin() == expected, f"{what}: the window moved after the release")


def catcher_presses(session):
    try:
        with open(session.path("catcher.presses"), encoding="ascii") as presses:
            return [tuple(map(int, line.split())) for line in presses if line.strip()]
    except FileNotFoundError:
        return []


@case("see_through_pixel_passes_click")
def see_through_pixel_passes_click(world):
    session = world.session()
    catcher = os.path.join(world.build, "tests", "e2e", "e2e-click-catcher")
    # An ordinary window beneath the toolbar, mapped first so that the toolbar lies above it.
    session.start_helper([catcher, session.path("catcher.presses"), "0", "0", "1280", "800"])
    wait_until(lambda: session.desktop.windows_named("^velmo-e2e-click-catcher$"),
               "the window beneath to be mapped")
    time.sleep(0.3)
    session.start_toolbar()
    origin = session.origin()
    desktop = session.desktop
    see_through = session.at(*places.SEE_THROUGH)
    desktop.click(*see_through)
    wait_until(lambda: catcher_presses(session) == [see_through],
               f"the window beneath to get the press at {see_through}", timeout=3)
    # A press there starts no drag either.
    desktop.drag(see_through, STOPS)
    time.sleep(0.2)
    check(session.origin() == origin, "a press on a see-through pixel dragged the toolbar")
    check(len(catcher_presses(session)) == 2, "the window beneath missed the second press")
    # A skin pixel keeps its press.
    desktop.click(*session.at(*places.SKIN))
    time.sleep(0.3)
    check(len(catcher_presses(session)) == 2, "a press on the skin reached the window beneath")
