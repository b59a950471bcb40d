"""Module windows beside the toolbar as it stands now, under openbox with the real modules: on
screens of 1280 x 800 and 1920 x 1080, with the toolbar where it starts, at the screen's left
and right edges and dragged over where the last window stood; videos of 320 x 240, 640 x 360,
1280 x 720 and 1920 x 1080 in one player, in growing and in shrinking order, then the 3D window.
Each window's whole frame, the window manager's decorations included, lies within the work area
and clear of the toolbar, and keeps the picture's shape."""

import os
import subprocess
import time

from .. import places, user, xserver
from ..clips import make_clip
from ..real_modules import real_module_paths
from ..registry import case
from ..verdict import CaseFailure, wait_until
from .viewer3d import write_cube

PICTURES = ((320, 240), (640, 360), (1280, 720), (1920, 1080))
TOOLBAR = (337, 244)
# The narrowest a picture is shown beside the toolbar.
FLOOR = 320


def inside_of(session, window):
    """(x, y, width, height) of a window's inside on the screen, as xwininfo tells it (xdotool
    counts a framed window's offset in its frame twice)."""
    text = subprocess.run(["xwininfo", "-id", str(window)], env=session.env,
                          capture_output=True, text=True).stdout
    fields = dict(line.strip().split(":", 1) for line in text.splitlines() if ":" in line)
    return tuple(int(fields[name]) for name in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def frame_of(session, window):
    """(x, y, width, height) of the whole frame, from the inside and _NET_FRAME_EXTENTS."""
    x, y, width, height = inside_of(session, window)
    extents = session.window_property("-id", window, "_NET_FRAME_EXTENTS").split("=")
    numbers = [int(n) for n in extents[-1].replace(",", " ").split()] if len(extents) > 1 else []
    left, right, top, bottom = numbers if len(numbers) == 4 else (0, 0, 0, 0)
    return x - left, y - top, width + left + right, height + top + bottom


def intersect(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def work_area(session):
    """(x, y, width, height) of the first desktop's work area, as the window manager sets it."""
    text = session.window_property("-root", "_NET_WORKAREA")
    numbers = [int(n) for n in text.split("=")[-1].replace(",", " ").split()]
    return tuple(numbers[:4])


def within(frame, area):
    return (frame[0] >= area[0] and frame[1] >= area[1] and
            frame[0] + frame[2] <= area[0] + area[2] and frame[1] + frame[3] <= area[1] + area[3])


def fault(session, window, picture, toolbar, area):
    """What is wrong with the window's place, or None."""
    frame = frame_of(session, window)
    _, _, width, height = inside_of(session, window)
    if not within(frame, area):
        return f"frame {frame} leaves the work area {area}"
    if intersect(frame, toolbar):
        return f"frame {frame} covers the toolbar at {toolbar}"
    if picture is not None:
        if abs(width * picture[1] - height * picture[0]) > 2 * max(picture):
            return f"inside {width}x{height} has not the shape of {picture[0]}x{picture[1]}"
        if width > picture[0] or width < min(FLOOR, picture[0]):
            return f"inside {width}x{height} for a picture of {picture[0]}x{picture[1]}"
    return None


def shown_as(session, path):
    """The shown window titled with the file's name."""
    title = "^" + os.path.basename(path).replace(".", "\\.") + "$"
    def shown():
        windows = session.desktop.xdotool("search", "--onlyvisible", "--name", title).split()
        return int(windows[0]) if windows else None
    return wait_until(shown, f"the window of {os.path.basename(path)} to show", timeout=30)


def placed(session, path, picture, what):
    """Opens path and waits until its window stands where it should; returns its frame."""
    user.open_file(session, path)
    window = shown_as(session, path)
    toolbar = session.desktop.geometry(session.window)
    area = work_area(session)
    try:
        wait_until(lambda: fault(session, window, picture, toolbar, area) is None,
                   "the window to settle", timeout=10)
    except CaseFailure:
        raise CaseFailure(f"{what}, {os.path.basename(path)}: "
                          f"{fault(session, window, picture, toolbar, area)}") from None
    # The player shows its window again once the file's first picture is up; the next open
    # dialog must not lose the focus to that while the path is typed.
    time.sleep(1.5)
    return frame_of(session, window)


def move_toolbar(session, left, top, where):
    """Drags the toolbar by its skin until its top-left corner stands at (left, top)."""
    cursor = (left + places.CENTRE[0], top + places.CENTRE[1])
    session.desktop.drag(session.at(*places.SKIN), [cursor])
    wait_until(lambda: session.desktop.geometry(session.window)[:2] == (left, top),
               f"the toolbar to stand {where}")
    # The frame file follows once the moves come to rest.
    time.sleep(0.2)


def over(frame, size):
    """The toolbar's top-left corner that puts its centre on the frame's, inside the screen."""
    left = frame[0] + frame[2] // 2 - TOOLBAR[0] // 2
    top = frame[1] + frame[3] // 2 - TOOLBAR[1] // 2
    return (min(max(left, 0), size[0] - TOOLBAR[0]), min(max(top, 0), size[1] - TOOLBAR[1]))


def try_screen(world, desktop, size, kvo, hux):
    session = world.session(desktop=desktop, kvo=kvo, hux=hux, settings={"LP_NUM_THREADS": "2"})
    session.start_window_manager()
    session.start_toolbar()
    clips = [make_clip(session.path(f"clip{w}x{h}.avi"), seconds=30, size=(w, h))
             for w, h in PICTURES]
    model = write_cube(session.path("cube.x"))
    growing = list(zip(clips, PICTURES))
    last = None
    stands = (("where it starts", None, growing),
              ("at the left edge", lambda: (0, session.origin()[1]), growing[::-1]),
              ("at the right edge", lambda: (size[0] - TOOLBAR[0], session.origin()[1]), growing),
              ("over where the last window stood", lambda: over(last, size), growing[::-1]))
    for where, corner, videos in stands:
        if corner is not None:
            move_toolbar(session, *corner(), where)
        what = f"{size[0]}x{size[1]}, the toolbar {where}"
        for path, picture in videos:
            last = placed(session, path, picture, what)
        last = placed(session, model, None, what)
    world.finish(session)


@case("module_windows_fit_beside_the_toolbar")
def module_windows_fit_beside_the_toolbar(world):
    kvo, hux = real_module_paths(world)
    try_screen(world, world.desktop, xserver.SCREEN, kvo, hux)
    large = xserver.XServer((1920, 1080))
    try:
        try_screen(world, xserver.Desktop(large), large.size, kvo, hux)
    finally:
        large.stop()
