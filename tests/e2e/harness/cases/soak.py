"""A long run: position reports at 30 Hz, a click on the play glyph every second and a module
switch every 30 s. The toolbar's descriptors, threads and windows must stay as they were; its
memory is a figure to read, not a verdict (a shared machine's timing moves it), and `make soak`
records it over ten minutes. VELMO_SOAK_SECONDS sets the length (60 unless told)."""

import os
import time

from .. import places, user
from ..registry import case
from ..verdict import check


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


# Qt's thread pool (the file dialog's icon and file lookups) starts threads on demand and ends
# them after 30 s without work; each comes with an event descriptor of its own. They come and go
# with the switches, so the counts leave them out.
POOLED = "Thread (pooled)"


def descriptor_targets(pid):
    """What each open descriptor leads to, for telling a new one by its target."""
    folder = f"/proc/{pid}/fd"
    targets = []
    for fd in os.listdir(folder):
        try:
            targets.append(os.readlink(os.path.join(folder, fd)))
        except OSError:
            pass
    return targets


def thread_names(pid):
    names = []
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/comm") as comm:
            names.append(comm.read().strip())
    return names


def descriptors_and_threads(pid):
    """The open descriptors and the thread names, the pooled threads and their events left out."""
    targets = descriptor_targets(pid)
    names = thread_names(pid)
    for _ in range(names.count(POOLED)):
        if "anon_inode:[eventfd]" in targets:
            targets.remove("anon_inode:[eventfd]")
    # The writers' lock is open only for the length of one write.
    descriptors = sorted(target for target in targets if not target.endswith("coma.lock"))
    return descriptors, sorted(name for name in names if name != POOLED)


@case("soak")
def soak(world):
    seconds = float(os.environ.get("VELMO_SOAK_SECONDS", "60"))
    # The growth is measured from the end of the first minute, when every dialog and module
    # has been made once. A shorter run switches every quarter and measures its second half.
    # The first figures are taken halfway between two switches: right after one, a slow machine
    # may still be between the old module and the new one.
    settle = min(60.0, seconds / 2)
    every = min(30.0, seconds / 4)
    session = world.session(settings={"VELMO_SIM_POSITION_MS": "33",
                                      "VELMO_SIM_LENGTH": str(int(seconds * 2000))})
    session.start_toolbar()
    pid = session.toolbar.pid
    media = [session.media("clip.avi"), session.media("ship.x")]
    user.open_file(session, media[0])
    windows = session.windows()
    started = time.monotonic()
    next_switch, switches = started + every, 1
    last_switch = started
    baseline = None
    while time.monotonic() - started < seconds:
        session.click(places.lbPlay)
        user.click_away(session)
        time.sleep(0.9)
        if time.monotonic() >= next_switch:
            user.open_file(session, media[switches % 2])
            switches += 1
            last_switch = time.monotonic()
            next_switch += every
        boxes = [window for window in session.windows() - windows
                 if session.desktop.xdotool("getwindowname", str(window)).strip() == "Velmo"]
        check(not boxes, f"an error box came up after {time.monotonic() - started:.0f} s")
        now = time.monotonic()
        if baseline is None and now - started >= settle and now - last_switch >= every / 2:
            baseline = (resident_kib(pid), *descriptors_and_threads(pid))
            baseline_at = now - started
    check(baseline is not None, "no quiet moment for the first figures before the end")
    end = (resident_kib(pid), *descriptors_and_threads(pid))
    # A folder the file dialog is still reading is open for a moment: look again before
    # calling a descriptor or thread left over.
    for _ in range(3):
        if end[1:] == baseline[1:]:
            break
        time.sleep(3)
        end = (end[0], *descriptors_and_threads(pid))
    growth = end[0] - baseline[0]
    print(f"soak: {seconds:.0f} s, {switches} modules opened; resident {baseline[0]} KiB after "
          f"{baseline_at:.0f} s, {end[0]} KiB at the end ({growth:+d} KiB); descriptors "
          f"{len(baseline[1])} -> {len(end[1])}; threads {len(baseline[2])} -> {len(end[2])}",
          flush=True)
    check(end[2] == baseline[2], f"threads went from {baseline[2]} to {end[2]}")
    check(end[1] == baseline[1], f"descriptors went from {baseline[1]} to {end[1]}")
    check(session.toolbar.poll() is None, "the toolbar ended")
