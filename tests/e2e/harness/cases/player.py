"""The real media player module in place of module-sim: a generated clip, and a generated MIDI
song, play and the seek thumb follows them; the player does not outlive a killed toolbar."""

import os
import signal
import struct
import threading
import time

from .. import clips, looks, places, processes, user
from ..registry import CaseSkipped, case
from ..verdict import check, wait_until


def player_session(world):
    player = os.path.join(world.build, "viewers", "kvo", "kvo-player")
    if not os.path.exists(player):
        raise CaseSkipped("kvo-player is not built")
    # Null outputs: the player needs neither a display of its own nor a sound server.
    return world.session(kvo=player, settings={"VELMO_KVO_TEST_OUTPUTS": "null"})


def open_and_follow(session, path, what):
    """Opens path through the open dialog and checks that the seek thumb moves on with it."""
    session.start_toolbar()
    user.open_file(session, path)
    wait_until(lambda: (looks.seek_thumb_left(session.shot()) or 0) > places.SEEK_MIN,
               f"the {what}'s position to move the seek thumb", timeout=20)
    first = looks.seek_thumb_left(session.shot())
    time.sleep(0.8)
    second = looks.seek_thumb_left(session.shot())
    check(second is not None and second > first,
          f"the seek thumb did not follow the {what}: {first}, then {second}")


def write_midi_song(path, beats):
    """A format 0 song at 120 beats a minute: a piano, one note a beat."""
    def event(delta, data):
        quantity = [delta & 0x7F]
        delta >>= 7
        while delta:
            quantity.insert(0, 0x80 | (delta & 0x7F))
            delta >>= 7
        return bytes(quantity) + bytes(data)

    track = event(0, [0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20]) + event(0, [0xC0, 0x00])
    for beat in range(beats):
        key = 60 + (beat * 4) % 24
        track += event(0, [0x90, key, 100]) + event(480, [0x80, key, 0])
    track += event(0, [0xFF, 0x2F, 0x00])
    with open(path, "wb") as song:
        song.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480))
        song.write(b"MTrk" + struct.pack(">I", len(track)) + track)


@case("real_player_moves_seek_thumb")
def real_player_moves_seek_thumb(world):
    session = player_session(world)
    open_and_follow(session, clips.make_clip(session.path("clip.avi")), "clip")


@case("real_player_plays_midi")
def real_player_plays_midi(world):
    session = player_session(world)
    song = session.path("song.mid")
    write_midi_song(song, 12)
    open_and_follow(session, song, "MIDI song")


def new_players(session, before):
    return [pid for pid in processes.pids_running_from(session.modules) if pid not in before]


def kill_before_start(session, first):
    """The player started with the toolbar is held stopped, so the switch waits for its
    release: the toolbar dies before the new player is started."""
    for pid in first:
        os.kill(pid, signal.SIGSTOP)
    user.open_file(session, session.path("song.mid"))
    wait_until(lambda: (session.slot() or "").startswith("Kvo.Window.Free:"),
               "the switch to release the first player")
    os.kill(session.toolbar.pid, signal.SIGKILL)
    for pid in first:
        os.kill(pid, signal.SIGCONT)


def kill_at_start(session, first):
    """The new player is held stopped the moment it is seen, as early as its first
    instructions, while the toolbar dies."""
    caught = []

    def catch():
        while not caught and session.toolbar.poll() is None:
            for pid in new_players(session, first):
                os.kill(pid, signal.SIGSTOP)
                caught.append(pid)
    watcher = threading.Thread(target=catch)
    watcher.start()
    try:
        user.open_file(session, session.path("song.mid"))
        wait_until(lambda: caught, "the switch to start the new player")
    finally:
        caught.append(None)
        watcher.join()
    os.kill(session.toolbar.pid, signal.SIGKILL)
    for pid in caught[:-1]:
        os.kill(pid, signal.SIGCONT)


def kill_after_start(session, first):
    """The toolbar dies once the new player has taken the open."""
    user.open_file(session, session.path("song.mid"))
    wait_until(lambda: new_players(session, first), "the switch to start the new player")
    wait_until(lambda: not (session.slot() or "").startswith("Kvo.File."),
               "the new player to take the open")
    os.kill(session.toolbar.pid, signal.SIGKILL)


# Killed before, during and right after the start of the new player of the first open's switch.
KILL_MOMENTS = [kill_before_start, kill_at_start, kill_after_start]


@case("real_player_ends_with_killed_toolbar")
def real_player_ends_with_killed_toolbar(world):
    for kill in KILL_MOMENTS:
        session = player_session(world)
        write_midi_song(session.path("song.mid"), 60)
        session.start_toolbar()
        first = wait_until(lambda: processes.pids_running_from(session.modules),
                           "the media player started with the toolbar")
        kill(session, first)
        session.toolbar.wait()
        time.sleep(0.5)
        players = processes.pids_running_from(session.modules)
        wait_until(lambda: not any(processes.alive(pid) for pid in players),
                   f"every media player to end after the toolbar was killed ({kill.__name__})")
        world.finish(session)
