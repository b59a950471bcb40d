"""Opening a video through the real file dialog and what the module's reports then show."""

import time

from .. import looks, places, user
from ..registry import case
from ..verdict import check, wait_for, wait_until


def open_video(world, name="clip.avi", **settings):
    """A session whose toolbar has opened a video and whose new Kvo has reported its length:
    (session, path, index of the new module's start in the log)."""
    session = world.session(settings=settings)
    session.start_toolbar()
    path = session.media(name)
    return session, path, open_in_new_player(session, path)


def open_in_new_player(session, path):
    """Opens path through the file dialog and waits until the Kvo that the switch starts for it
    has taken it and reported: the index of that Kvo's start in the log. The start-up Kvo may
    take the open too before its release, so its take says nothing of the switch being over."""
    user.open_file(session, path)
    started = session.wait_event("Kvo", "start", "cwd=" + session.modules)
    took = session.wait_event("Kvo", "took", f"Kvo.File.Open:{path};", after=started)
    session.wait_event("Kvo", "report", None, after=took)
    return started


@case("open_video_switches_module")
def open_video_switches_module(world):
    # An upper-case extension is routed as its lower-case form.
    session, path, started = open_video(world, "Clip.AVI", VELMO_SIM_POSITION_MS="0")
    events = session.events()
    before = events[:started]
    check(("Kvo", "took", "Kvo.Window.Free:") in before,
          "the start-up Kvo did not take the release message before the new one started")
    check(before[-1][:2] == ("Kvo", "exit"), "the start-up Kvo did not end before the new one")
    check(events[0] == ("Kvo", "start", "cwd=" + session.work),
          f"the start-up Kvo did not run in the working folder: {events[0]}")
    wait_until(lambda: session.slot() == "", "the toolbar to take the length report")
    # The toolbar may paint what it has taken after the slot is empty again.
    wait_for(lambda: playing_controls(session.shot()), ("pause", "white", places.SEEK_MIN),
             "lbPlay's glyph, lbStop's colour and the seek thumb's left edge show")


def playing_controls(shot):
    return looks.play_glyph(shot), looks.stop_glyph(shot), looks.seek_thumb_left(shot)


def reported_positions(session, after):
    return [int(detail.split(":")[1].rstrip(";")) for tag, event, detail in
            session.events()[after:]
            if event == "report" and detail.startswith("Tbx.File.Position:")]


@case("position_reports_move_seek_thumb")
def position_reports_move_seek_thumb(world):
    length = 8000
    session, _, started = open_video(world, VELMO_SIM_LENGTH=str(length))
    wait_until(lambda: (looks.seek_thumb_left(session.shot()) or 0) > places.SEEK_MIN,
               "a position report to move the seek thumb")
    first = looks.seek_thumb_left(session.shot())
    time.sleep(1.0)
    second = looks.seek_thumb_left(session.shot())
    check(second is not None and second > first,
          f"the seek thumb did not move on: {first}, then {second}")
    shown = {looks.thumb_left_for(p, length) for p in reported_positions(session, started)}
    check({first, second} <= shown,
          f"thumb edges {first}, {second} match no reported position (expected one of "
          f"{sorted(shown)})")


@case("end_of_playback_rewinds_or_stops")
def end_of_playback_rewinds_or_stops(world):
    session, _, started = open_video(world, VELMO_SIM_LENGTH="2500")
    # Repeat on (the start state): the toolbar rewinds and stays playing.
    end = session.wait_event("Kvo", "report", "Tbx.File.State:Stop;", after=started)
    rewind = session.wait_event("Kvo", "took", "Kvo.File.Position:0;", after=end, timeout=3)
    shot = session.shot()
    check(looks.play_glyph(shot) == "pause", "lbPlay left the pause glyph after the rewind")
    check(looks.stop_glyph(shot) == "white", "lbStop is not white after the rewind")
    # Repeat off: the next end leaves the toolbar stopped.
    session.click(places.lbRepeat)
    user.click_away(session)
    check(looks.repeat_is_off(session.shot()),
          "lbRepeat does not rest olive after turning repeat off")
    end = session.wait_event("Kvo", "report", "Tbx.File.State:Stop;", after=rewind + 1,
                             timeout=5)
    wait_until(lambda: looks.stop_glyph(session.shot()) == "red", "lbStop to turn red")
    check(looks.play_glyph(session.shot()) == "play", "lbPlay does not show the play glyph")
    time.sleep(0.3)
    rewinds = [e for e in session.events()[end:] if e[1:] == ("took", "Kvo.File.Position:0;")]
    check(not rewinds, "the toolbar rewound with repeat off")
