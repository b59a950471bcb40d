"""The play queue: files opened together play one after another once repeat is off. Three
files of mixed kinds picked at once in the open dialog play in order with the real player and
3D module, the switch coming for the model; a dropped folder plays in name order; `velmo a b c`
and a later start's two files queue; MPRIS Next and Previous walk the queue; a broken file in
the middle is skipped with its error box."""

import os
import shutil
import subprocess
import time

from .. import clips, looks, processes, user
from ..real_modules import real_modules_session
from ..registry import CaseSkipped, case
from ..verdict import check, wait_until
from .drops import drag_to_toolbar
from .one_toolbar import start_again
from .viewer3d import write_cube

# Short files: a module-sim file ends after this long.
SIM_LENGTH = {"VELMO_SIM_LENGTH": "1500", "VELMO_SIM_POSITION_MS": "0"}


def repeat_off(session):
    """Turns repeat off with its key, once a switch has enabled the repeat glyph."""
    user.click_away(session)
    session.desktop.focus(session.window)
    time.sleep(0.2)
    session.desktop.key("r")
    wait_until(lambda: looks.repeat_is_off(session.shot()), "repeat to be off")


def opened(path, tag="Kvo"):
    return f"{tag}.File.Open:{path};"


def took_in_order(session, paths, after=0, timeout=20):
    """Waits for the module-sim to take the open of each path, one after another."""
    for path in paths:
        after = session.wait_event("Kvo", "took", opened(path), after=after, timeout=timeout)
    return after


def tone(session, name, seconds=1):
    path = session.path(name)
    subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                    f"sine=duration={seconds}", path], check=True, timeout=60,
                   stdin=subprocess.DEVNULL)
    return path


def module_pids(session, executable):
    """The running processes of one module file of the case's modules folder."""
    path = os.path.realpath(os.path.join(session.modules, executable))
    found = []
    for pid in processes.pids_running_from(session.modules):
        try:
            if os.readlink(f"/proc/{pid}/exe") == path:
                found.append(pid)
        except OSError:
            pass
    return found


def shown(session, title):
    windows = session.desktop.xdotool("search", "--onlyvisible", "--name", title).split()
    return int(windows[0]) if windows else None


@case("queue_of_three_kinds_from_the_open_dialog")
def queue_of_three_kinds_from_the_open_dialog(world):
    session = real_modules_session(world, sound=True)
    song = tone(session, "1 tone.wav", seconds=2)
    clip = clips.make_clip(session.path("2 clip.avi"), seconds=1)
    model = write_cube(session.path("3 cube.x"))
    first = module_pids(session, "Kvo.exe")
    # Typed out of their order: the queue plays them by name.
    user.open_file(session, f'"{model}" "{clip}" "{song}"')
    # Audio is a mode of its own: the player is started again for it, and shows no window.
    song_player = wait_until(lambda: set(module_pids(session, "Kvo.exe")) - set(first),
                             "the player to start again for the song", timeout=20)
    repeat_off(session)
    check(not shown(session, "^2 clip\\.avi$"), "the clip showed while the song played")
    wait_until(lambda: shown(session, "^2 clip\\.avi$"), "the clip to play after the song",
               timeout=30)
    check(not set(module_pids(session, "Kvo.exe")) & song_player,
          "the song's player still runs: the clip did not switch modes")
    wait_until(lambda: shown(session, "^3 cube\\.x$"), "the model to show after the clip",
               timeout=30)
    wait_until(lambda: not module_pids(session, "Kvo.exe"), "the player to be released for it")


@case("dropped_folder_plays_in_name_order")
def dropped_folder_plays_in_name_order(world):
    session = world.session(settings=SIM_LENGTH)
    session.start_window_manager()
    session.start_toolbar()
    session.wait_event("Kvo", "start")
    album = session.path("album")
    os.makedirs(os.path.join(album, "bonus"))
    names = ["track 2.mp3", "Track 10.mp3", "track 9.wav", "cover.jpg", "bonus/track 1.mp3"]
    for name in names:
        open(os.path.join(album, name), "wb").close()
    answer = drag_to_toolbar(session, "copy", "file", album)
    check(answer == "copy", f"the folder's drop was taken as {answer}")
    played = [os.path.join(album, name) for name in ("track 2.mp3", "track 9.wav",
                                                     "Track 10.mp3")]
    after = session.wait_event("Kvo", "took", opened(played[0]), timeout=20)
    repeat_off(session)
    took_in_order(session, played[1:], after)
    time.sleep(2)
    opens = [e[2] for e in session.events() if e[1] == "took" and "File.Open" in e[2]]
    check(opens[-1] == opened(played[-1]) and not any("cover" in o or "bonus" in o for o in opens),
          f"opens beyond the folder's media files: {opens}")


@case("several_files_on_the_command_line_and_from_a_later_start")
def several_files_on_the_command_line_and_from_a_later_start(world):
    session = world.session(settings=SIM_LENGTH)
    given = [session.media(name) for name in ("c.mp3", "a.mp3", "b.mp3")]
    session.program = session.program + given
    session.start_toolbar()
    after = session.wait_event("Kvo", "took", opened(given[0]), timeout=20)
    repeat_off(session)
    # In the order given, not by name.
    after = took_in_order(session, given[1:], after)

    handed = [session.media(name) for name in ("y.ogg", "x.ogg")]
    start_again(session, handed)
    took_in_order(session, handed, after)


def mpris(session, method):
    subprocess.run(["dbus-send", "--session", "--print-reply",
                    "--dest=org.mpris.MediaPlayer2.velmo", "/org/mpris/MediaPlayer2",
                    "org.mpris.MediaPlayer2.Player." + method], env=session.env, check=True,
                   capture_output=True, timeout=20)


def mpris_property(session, name):
    return subprocess.run(["dbus-send", "--session", "--print-reply",
                           "--dest=org.mpris.MediaPlayer2.velmo", "/org/mpris/MediaPlayer2",
                           "org.freedesktop.DBus.Properties.Get",
                           "string:org.mpris.MediaPlayer2.Player", "string:" + name],
                          env=session.env, capture_output=True, text=True, timeout=20).stdout


@case("mpris_next_and_previous_walk_the_queue")
def mpris_next_and_previous_walk_the_queue(world):
    if shutil.which("dbus-daemon") is None or shutil.which("dbus-send") is None:
        raise CaseSkipped("dbus-daemon is not installed")
    session = world.session(settings={"VELMO_SIM_POSITION_MS": "0"})
    bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                          "--print-pid=1"], capture_output=True, text=True, check=True,
                         timeout=20, env=session.env).stdout.split()
    address, pid = bus[0], int(bus[1])
    try:
        session.env["DBUS_SESSION_BUS_ADDRESS"] = address
        files = [session.media(name) for name in ("1.wav", "2.wav", "3.wav")]
        session.program = session.program + files
        session.start_toolbar()
        after = session.wait_event("Kvo", "took", opened(files[0]), timeout=20)
        wait_until(lambda: "boolean true" in mpris_property(session, "CanGoNext"),
                   "CanGoNext to be true")
        check("boolean false" in mpris_property(session, "CanGoPrevious"),
              "CanGoPrevious at the first file")
        mpris(session, "Next")
        after = session.wait_event("Kvo", "took", opened(files[1]), after=after)
        mpris(session, "Next")
        after = session.wait_event("Kvo", "took", opened(files[2]), after=after)
        wait_until(lambda: "boolean false" in mpris_property(session, "CanGoNext"),
                   "CanGoNext to be false at the last file")
        wait_until(lambda: "3.wav" in mpris_property(session, "Metadata"),
                   "the metadata to name the last file")
        mpris(session, "Previous")
        session.wait_event("Kvo", "took", opened(files[1]), after=after)
        wait_until(lambda: "2.wav" in mpris_property(session, "Metadata"),
                   "the metadata to name the file gone back to")
    finally:
        processes.end_pid(pid)


@case("broken_file_in_the_queue_is_skipped")
def broken_file_in_the_queue_is_skipped(world):
    session = real_modules_session(world, sound=True)
    song = tone(session, "1 tone.wav")
    broken = session.path("2 broken.avi")
    with open(broken, "wb") as out:
        out.write(b"not a video at all\n" * 100)
    clip = clips.make_clip(session.path("3 clip.avi"), seconds=2)
    first = module_pids(session, "Kvo.exe")
    user.open_file(session, f'"{song}" "{broken}" "{clip}"', box_follows=True)
    wait_until(lambda: set(module_pids(session, "Kvo.exe")) - set(first),
               "the player to start again for the song", timeout=20)
    repeat_off(session)
    wait_until(lambda: shown(session, "^3 clip\\.avi$"), "the clip after the broken file",
               timeout=30)
    check(session.desktop.windows_named("^Velmo$"), "no error box named the broken file")
