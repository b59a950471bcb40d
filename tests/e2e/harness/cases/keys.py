"""Keys and the wheel on the real toolbar: each writes the command its mouse action writes."""

import time

from ..registry import case
from ..verdict import check
from .playback import open_video

WEDGE = (125, 165)
SEEK_TRACK = (200, 84)


def took_after(session, command, after):
    return session.wait_event("Kvo", "took", command, after=after)


@case("keys_and_wheel_drive_the_player")
def keys_and_wheel_drive_the_player(world):
    session, _, started = open_video(world, VELMO_SIM_LENGTH="8000", VELMO_SIM_POSITION_MS="0")
    desktop = session.desktop
    desktop.focus(session.window)
    time.sleep(0.2)
    desktop.key("space")
    paused = took_after(session, "Kvo.File.State:Pause;", started)
    desktop.key("space")
    played = took_after(session, "Kvo.File.State:Play;", paused)
    desktop.key("Right")
    # One step of the thumb from 46 is 11 pixels: 11 / 212 of 8000 ms.
    moved = took_after(session, "Kvo.File.Position:415;", played)
    desktop.move(*session.at(*SEEK_TRACK))
    desktop.xdotool("click", 4)
    took_after(session, "Kvo.File.Position:830;", moved)
    positions = [e for e in session.events()[moved + 1:]
                 if e[1] == "took" and e[2].startswith("Kvo.File.Position:")]
    check(len(positions) == 1, f"one wheel notch wrote more than one seek: {positions}")


@case("key_of_a_disabled_button_writes_nothing")
def key_of_a_disabled_button_writes_nothing(world):
    session = world.session()
    session.start_toolbar()
    session.desktop.focus(session.window)
    time.sleep(0.2)
    for key in ("space", "s", "Right", "1"):
        session.desktop.key(key)
    session.desktop.move(*session.at(*WEDGE))
    session.desktop.xdotool("click", 4)
    time.sleep(0.5)
    took = [e for e in session.events() if e[1] == "took" and "Window.Free" not in e[2]]
    check(not took, f"keys of disabled controls wrote commands: {took}")
    check(session.slot() == "", f"the slot holds {session.slot()!r}")
