"""The 3D strip's four tool windows under a window manager: each frame comes up centred over the
toolbar the first time, comes back where the user moved it, and the manager offers
neither minimise nor maximise for the fixed-size palette: its caption holds the title and a close
button only."""

from .. import places, user
from ..registry import case
from ..verdict import check, wait_until
from .placement import frame_of

BUTTONS = ("lbVisual", "lbTexture", "lbFX", "lbEnv")
# How far the user moves each window.
SHIFT = (-90, -60)


def centre(frame):
    x, y, width, height = frame
    return x + width / 2, y + height / 2


def centred(frame, toolbar):
    """The frame when its centre is the toolbar's, to the half pixel an odd width leaves."""
    off = [abs(a - b) for a, b in zip(centre(frame), centre(toolbar))]
    return frame if max(off) <= 1 else None


def framed(session, window):
    """The window's frame once the manager has put its decorations around it."""
    def known():
        frame = frame_of(session, window)
        return frame if frame[3] > session.desktop.geometry(window)[3] else None
    return wait_until(known, "the window manager to frame the tool window")


def close_with_alt_f4(session, window):
    user.press_alt_f4(session, window)
    wait_until(lambda: window not in session.windows(), "Alt+F4 to hide the tool window")


def offers_close_only(session, window, name):
    actions = session.window_property("-id", window, "_NET_WM_ALLOWED_ACTIONS")
    for action in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                   "_NET_WM_ACTION_MAXIMIZE_VERT"):
        check(action not in actions, f"{name}: the window manager offers {action}")
    check("_NET_WM_ACTION_CLOSE" in actions, f"{name}: the window manager offers no close")


def reopen(session, name):
    before = session.windows()
    session.click(places.STRIP_BUTTONS[name])
    return session.new_window(before, f"the tool window of {name}")


@case("tool_windows_under_a_window_manager")
def tool_windows_under_a_window_manager(world):
    session = world.session(settings={"VELMO_SIM_POSITION_MS": "0"})
    session.start_window_manager()
    session.start_toolbar()
    path = session.media("ship.x")
    user.open_file(session, path)
    session.wait_event("Zyn", "took", f"Zyn.File.Open:{path};")
    toolbar = frame_of(session, session.window)
    for name in BUTTONS:
        window = reopen(session, name)
        first = wait_until(lambda: centred(framed(session, window), toolbar),
                           f"{name}: its frame to stand centred over the toolbar {toolbar}")
        offers_close_only(session, window, name)
        moved = (first[0] + SHIFT[0], first[1] + SHIFT[1], first[2], first[3])
        # A move asked of the window manager, which places the frame where asked.
        session.desktop.xdotool("windowmove", window, moved[0], moved[1])
        wait_until(lambda: frame_of(session, window) == moved,
                   f"{name}: the window manager to move the frame to {moved}")
        close_with_alt_f4(session, window)
        again = reopen(session, name)
        wait_until(lambda: frame_of(session, again) == moved,
                   f"{name}: the tool window to come back where the user left it, {moved}")
        # The close destroyed the native window: the one made for the new show is a palette too.
        offers_close_only(session, again, name)
        close_with_alt_f4(session, again)
