"""Start-up: the slot is cleared before the media player module starts."""

import time

from .. import looks
from ..registry import case
from ..verdict import check

STALE = "Kvo.File.Open:/left/by/an/earlier/run.avi;"


@case("startup_clears_stale_message")
def startup_clears_stale_message(world):
    session = world.session()
    session.write_slot(STALE)
    session.start_toolbar()
    check(session.slot() == "", f"slot holds {session.slot()!r} once the window is up")
    session.wait_event("Kvo", "start", "cwd=" + session.work)
    time.sleep(0.5)  # the module polls every 10 ms: it would have taken the stale open by now
    taken = [e for e in session.events() if e[1] == "took"]
    check(not taken, f"the start-up module took {taken}")
    shot = session.shot()
    check(looks.play_glyph(shot) is None, "lbPlay is enabled before any file was opened")
    check(looks.stop_glyph(shot) is None, "lbStop is enabled before any file was opened")
    check(looks.seek_thumb_left(shot) is None, "the seek thumb shows before any file was opened")


@case("desktop_names_the_application_velmo")
def desktop_names_the_application_velmo(world):
    # A taskbar button or window list names the application, not the window's own title.
    session = world.session()
    session.start_window_manager()
    session.start_toolbar()
    shown = session.window_property("-id", session.window, "WM_NAME", "_NET_WM_ICON_NAME", "WM_CLASS")
    for expected in ('WM_NAME(STRING) = "Velmo ToolBar"',
                     '_NET_WM_ICON_NAME(UTF8_STRING) = "Velmo"',
                     'WM_CLASS(STRING) = "velmo", "Velmo"'):
        check(expected in shown, f"the toolbar window lacks {expected}: {shown!r}")
