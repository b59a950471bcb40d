"""Dragging the seek thumb: it follows the cursor inside its track and seeks on release."""

from .. import looks, places
from ..registry import case
from ..verdict import wait_for, wait_until
from .playback import open_in_new_player, open_video

LENGTH = 100000
# Where the cursor drops the thumb (window x), where its left edge must end, and the seek sent.
DROPS = [
    (160, 146, 47170),  # 100 px of 212 along: round(47169.8)
    (400, 258, LENGTH),  # past the right end: held at the end, the whole length
    (10, 46, 0),  # past the left end
]


@case("seek_drag_sends_position")
def seek_drag_sends_position(world):
    # Without position reports the thumb stays where it was dropped.
    session, _, _ = open_video(world, VELMO_SIM_LENGTH=str(LENGTH),
                                     VELMO_SIM_POSITION_MS="0")
    wait_until(lambda: session.slot() == "", "the toolbar to take the length report")
    left = places.SEEK_MIN
    grip_y = places.SEEK_TOP + 7
    for drop_x, drop_left, sent in DROPS:
        mark = len(session.events())
        session.desktop.drag(session.at(left + places.SEEK_WIDTH // 2, grip_y),
                             [session.at((left + drop_x) // 2, grip_y),
                              session.at(drop_x, grip_y)])
        session.wait_event("Kvo", "took", f"Kvo.File.Position:{sent};", after=mark)
        thumb_shows_at(session, drop_left, f"dropped at x {drop_x}, the thumb shows at")
        left = drop_left


@case("first_seek_under_a_window_manager")
def first_seek_under_a_window_manager(world):
    # Right after start a window manager has just placed the toolbar: a 3-pixel drag of the
    # seek thumb must move it 3 pixels, not to wherever a stale window place would put it.
    session = world.session(settings={"VELMO_SIM_LENGTH": str(LENGTH),
                                      "VELMO_SIM_POSITION_MS": "0"})
    session.start_window_manager()
    session.start_toolbar()
    open_in_new_player(session, session.media("clip.avi"))
    wait_until(lambda: session.slot() == "", "the toolbar to take the length report")
    grip_x, grip_y = places.SEEK_MIN + places.SEEK_WIDTH // 2, places.SEEK_TOP + 7
    mark = len(session.events())
    session.desktop.drag(session.at(grip_x, grip_y), [session.at(grip_x + 3, grip_y)])
    sent = round(3 * LENGTH / 212)
    session.wait_event("Kvo", "took", f"Kvo.File.Position:{sent};", after=mark)
    thumb_shows_at(session, places.SEEK_MIN + 3, "the thumb shows at")


def thumb_shows_at(session, left, what):
    # The seek goes out on the release; the toolbar may paint the thumb's last move after it.
    wait_for(lambda: looks.seek_thumb_left(session.shot()), left, what)
