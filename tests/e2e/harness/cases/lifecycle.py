"""The toolbar's life beside its modules: a stop signal releases the module as the exit glyph
does, a module that is slow to come up gets no twin, and modules that are missing are told."""

import os
import shutil
import signal
import time

from .. import looks, places, processes, user
from ..registry import case
from ..verdict import check, wait_until


@case("stop_signals_release_module")
def stop_signals_release_module(world):
    release = "Kvo.Window.Free:"
    for name in ("SIGTERM", "SIGINT", "SIGHUP"):
        session = world.session(settings={"VELMO_SIM_POSITION_MS": "0"})
        session.start_toolbar()
        session.wait_event("Kvo", "start")
        mark = len(session.events())
        os.kill(session.toolbar.pid, getattr(signal, name))
        wait_until(session.toolbar_ended, f"{name}: the toolbar to end")
        check(session.toolbar.returncode == 0,
              f"{name}: the toolbar ended with status {session.toolbar.returncode}")

        def taken():
            return ("Kvo", "took", release) in session.events()[mark:]
        wait_until(lambda: taken() or session.slot() == release,
                   f"{name}: '{release}' in the slot or taken by Kvo", timeout=3)
        world.finish(session)


@case("slow_module_gets_no_twin")
def slow_module_gets_no_twin(world):
    # Every module-sim of the case takes 3 s before its first look at the slot.
    session = world.session(settings={"VELMO_SIM_START_DELAY_MS": "3000",
                                      "VELMO_SIM_POSITION_MS": "100"})
    session.start_toolbar()
    session.wait_event("Kvo", "start")
    clip = session.media("clip.avi")
    user.open_file(session, clip)
    opened = session.wait_event("Kvo", "took", f"Kvo.File.Open:{clip};", timeout=20)
    session.wait_event("Kvo", "report", after=opened, timeout=10)
    time.sleep(1)
    events = session.events()
    check(len([e for e in events if e[1] == "start"]) == 2,
          f"two starts expected, the start-up module and its successor: {events}")
    check(("Kvo", "took", "Kvo.Window.Free:") in events[:opened],
          "the start-up module took its release before the open went out")
    running = processes.pids_running_from(session.modules)
    check(len(running) == 1, f"{len(running)} modules run after the switch")
    reports = [e for e in events[opened:] if e[1] == "report" and "Position" in e[2]]
    check(reports, "the new module plays the clip")


@case("missing_modules_show_one_box_and_stop")
def missing_modules_show_one_box_and_stop(world):
    session = world.session()
    shutil.rmtree(session.modules)
    session.start_toolbar()
    toolbar_only = {session.window}
    box = session.new_window(toolbar_only, "the error box of the start-up module")
    session.desktop.focus(box)
    session.desktop.key("Return")
    wait_until(lambda: box not in session.desktop.visible_windows_of(session.toolbar.pid),
               "the box to close")
    # As user.open_file does, but the box that follows is no leftover to dismiss.
    clip = session.media("clip.avi")
    session.click(places.lbOpen)
    dialog = session.new_window(toolbar_only, "the open dialog")
    session.desktop.focus(dialog)
    time.sleep(0.2)
    session.desktop.type_text(clip)
    session.desktop.key("Return")
    wait_until(lambda: dialog not in session.windows(), "the open dialog to close")
    box = session.new_window(toolbar_only, "the error box of the switch")
    time.sleep(0.5)
    boxes = session.desktop.visible_windows_of(session.toolbar.pid) - toolbar_only
    check(len(boxes) == 1, f"one box expected, {len(boxes)} up")
    # The box stands over the toolbar's middle; out of the way, the glyphs show.
    session.desktop.xdotool("windowmove", str(box), "0", "0")
    time.sleep(0.3)
    shot = session.shot()
    check(looks.play_glyph(shot) == "play", f"lbPlay shows {looks.play_glyph(shot)}, not stopped")
    check(looks.stop_glyph(shot) == "red", f"lbStop is {looks.stop_glyph(shot)}, not red")
