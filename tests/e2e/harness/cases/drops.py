"""Files dragged from another program and dropped on the toolbar, under a window manager: a
local file opens as the open dialog would open it, taken as a copy; a drag that only allows a
move, a text and a folder without media files are refused and open nothing."""

import os

from ..registry import case
from ..verdict import check, wait_until

SOURCE_PLACE = (40, 40)  # where the drag source's window stands, away from the toolbar
RESULTS = ("copy", "link", "move", "refused")


def drag_results(session):
    """What each drag source printed about its drag, in order."""
    try:
        with open(session.path("helpers.log"), encoding="utf-8", errors="replace") as log:
            return [line.strip() for line in log if line.strip() in RESULTS]
    except FileNotFoundError:
        return []


def drag_to_toolbar(session, actions, kind, what):
    """Starts a drag source of another process offering what with actions, presses on its
    window, moves to the middle of the toolbar's skin and releases; what the source was told."""
    build = session.build
    before = len(drag_results(session))
    source = session.start_helper([os.path.join(build, "tests", "e2e", "e2e-drag-source"),
                                   actions, kind, what, "%d,%d" % SOURCE_PLACE])
    wait_until(lambda: session.desktop.visible_windows_of(source.pid), "the drag source's window")
    start = (SOURCE_PLACE[0] + 30, SOURCE_PLACE[1] + 30)
    target = session.at(150, 130)
    stops = [(start[0] + (target[0] - start[0]) * step // 8,
              start[1] + (target[1] - start[1]) * step // 8) for step in range(1, 9)]
    session.desktop.drag(start, stops + [(target[0] + 2, target[1])])
    return wait_until(lambda: drag_results(session)[before:] or None,
                      f"the drag source to tell how its {actions} drag ended")[0]


@case("drop_from_another_program_opens_it")
def drop_from_another_program_opens_it(world):
    session = world.session(settings={"VELMO_SIM_POSITION_MS": "0"})
    session.start_window_manager()
    session.start_toolbar()
    session.wait_event("Kvo", "start")
    kept = session.media("kept.avi")
    folder = session.path("clips.avi")
    os.mkdir(folder)
    for actions, kind, what in (("move", "file", kept), ("copy", "text", kept),
                                ("copy", "file", folder)):
        answer = drag_to_toolbar(session, actions, kind, what)
        check(answer == "refused", f"a {actions} drag of a {kind} ({what}) was taken: {answer}")
    check(not [e for e in session.events() if e[1] == "took" and "File.Open" in e[2]],
          f"a refused drop opened something: {session.events()}")
    check(os.path.exists(kept), "the file of the refused move is gone")

    clip = session.media("clip.avi")
    answer = drag_to_toolbar(session, "copy,move", "file", clip)
    check(answer == "copy", f"a drag that allows a copy or a move was taken as {answer}")
    session.wait_event("Kvo", "took", f"Kvo.File.Open:{clip};", timeout=20)
