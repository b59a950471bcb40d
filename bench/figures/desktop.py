"""The figures of the running programs under Xvfb: start-up, idle CPU and peak memory, the
latency of a status report and the time from the exit click or Ctrl+Q to the end; the toolbar
beside bench-floor, bare and with one glyph label."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "support"))
from harness import places, processes, xserver  # noqa: E402

STARTS = 15
EXITS = 10
IDLE_SECONDS = 20
SETTLE_SECONDS = 3
REPORTS = 200
STALE = "Kvo.File.Open:/left/by/an/earlier/run.avi;"


class Program:
    """The toolbar or the floor, run from a working folder of its own (the toolbar's with
    module-sim as its modules) with a configuration folder of its own."""

    def __init__(self, name, executable, display, modules_from=None, arguments=()):
        self.name, self.argv = name, [executable, *arguments]
        self.root = tempfile.mkdtemp(prefix=f"velmo-bench-{name}-")
        self.work = os.path.join(self.root, "work")
        self.modules = os.path.join(self.work, "modules")
        self.config = os.path.join(self.root, "config")
        runtime = os.path.join(self.root, "runtime")
        for folder in (self.modules, self.config, runtime):
            os.makedirs(folder, mode=0o700)
        if modules_from:
            for module in ("Kvo.exe", "Hux.exe"):
                shutil.copy2(modules_from, os.path.join(self.modules, module))
        self.slot = os.path.join(self.config, "Ulvo", "Velmo", "coma")
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                        XDG_CONFIG_HOME=self.config, XDG_RUNTIME_DIR=runtime,
                        PULSE_SERVER="unix:" + os.path.join(runtime, "no-pulse"))
        self.env.pop("WAYLAND_DISPLAY", None)
        self.process = None

    def write_slot(self, text):
        os.makedirs(os.path.dirname(self.slot), mode=0o700, exist_ok=True)
        with open(self.slot + ".bench", "w", encoding="utf-8") as value:
            value.write(text)
        os.replace(self.slot + ".bench", self.slot)

    def read_slot(self):
        try:
            with open(self.slot, encoding="utf-8") as value:
                return value.read()
        except FileNotFoundError:
            return None

    def start(self, cpus=None):
        self.process = processes.start(self.argv, cpus=cpus, cwd=self.work,
                                       env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        return self.process

    def stop(self):
        if self.process is not None:
            processes.end(self.process)
        for pid in processes.pids_running_from(self.modules):
            processes.end_pid(pid)
        self.process = None

    def remove(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)


class MapWatch:
    """xev on the root window: the times at which ordinary top-level windows get mapped."""

    def __init__(self, display):
        self.process = processes.start(
            ["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
            env=dict(os.environ, DISPLAY=display), stdout=subprocess.PIPE, text=True)
        self.maps = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()
        time.sleep(0.5)

    def _read(self):
        in_map = False
        for line in self.process.stdout:
            if line.startswith("MapNotify event"):
                in_map = True
            elif in_map and "override" in line:
                in_map = False
                if "override NO" in line:
                    with self._lock:
                        self.maps.append(time.monotonic())

    def first_after(self, moment):
        with self._lock:
            later = [t for t in self.maps if t >= moment]
        return later[0] if later else None

    def stop(self):
        processes.end(self.process)


def time_start(program, watch, clears_slot):
    """Milliseconds from exec to the window mapped and, for the toolbar, the slot cleared."""
    if clears_slot:
        program.write_slot(STALE)
    started = time.monotonic()
    program.start()
    cleared = None if clears_slot else started
    deadline = started + 20
    while time.monotonic() < deadline:
        if cleared is None and program.read_slot() == "":
            cleared = time.monotonic()
        mapped = watch.first_after(started)
        if cleared is not None and mapped is not None:
            program.stop()
            return (max(cleared, mapped) - started) * 1000
        time.sleep(0.0005)
    program.stop()
    raise RuntimeError(f"{program.name} did not come up within 20 s")


def time_exit(program, desktop, by_key=False):
    """Milliseconds from the start of xdotool's click on the exit glyph, or of its Ctrl+Q to the
    focused toolbar, to the toolbar's end: xdotool lingers after the click, so its return cannot
    be the moment of the click."""
    program.start()
    found = desktop.xdotool("search", "--sync", "--onlyvisible", "--name", "Velmo ToolBar")
    window = int(found.split()[0])
    left, top, _, _ = desktop.geometry(window)
    x, y = places.centre(places.lbExit)
    desktop.move(left + x, top + y)
    if by_key:
        desktop.xdotool("windowfocus", "--sync", str(window))
    time.sleep(0.3)  # the hover settles, as a user's pointer rests before the click
    ended = []
    waiter = threading.Thread(
        target=lambda: (program.process.wait(), ended.append(time.monotonic())), daemon=True)
    waiter.start()
    began = time.monotonic()
    desktop.xdotool(*(("key", "ctrl+q") if by_key else ("click", "1")))
    waiter.join(20)
    program.stop()
    if not ended:
        raise RuntimeError(f"{program.name} did not end within 20 s of the exit")
    return (ended[0] - began) * 1000


def cpu_seconds(pid):
    """CPU time of all of a process's threads so far, from the scheduler's own nanoseconds."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat", encoding="ascii") as stat:
                total += int(stat.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that ended between the listing and the read
    return total / 1e9


def memory_mib(pid, field="VmHWM"):
    """A memory figure of /proc/<pid>/status: the peak (VmHWM) or the present (VmRSS)."""
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    raise RuntimeError(f"no {field}")


def idle(programs):
    """(% of one core over IDLE_SECONDS, peak MiB) for each program, all running together on
    one and the same CPU, so that its clock and its caches treat them alike."""
    cpu = max(os.sched_getaffinity(0))
    for program in programs:
        # The slot is there and empty, as the running toolbar keeps it: a floor that found no
        # file would time a failed open instead of the read.
        program.write_slot("")
        program.start(cpus={cpu})
    time.sleep(SETTLE_SECONDS)
    before = [cpu_seconds(p.process.pid) for p in programs]
    began = time.monotonic()
    time.sleep(IDLE_SECONDS)
    after = [cpu_seconds(p.process.pid) for p in programs]
    seconds = time.monotonic() - began
    figures = [((a - b) / seconds * 100, memory_mib(p.process.pid))
               for p, b, a in zip(programs, before, after)]
    for program in programs:
        program.stop()
    return figures


def latency(program, probe):
    """(median, 95th percentile) in ms from a module-side length report to its take."""
    program.start()
    time.sleep(SETTLE_SECONDS)
    done = subprocess.run([probe, str(REPORTS)], env=program.env, check=True,
                          capture_output=True, text=True, timeout=REPORTS)
    program.stop()
    waits = [int(line) / 1000 for line in done.stdout.split()]
    if any(wait < 0 for wait in waits):
        raise RuntimeError(f"{program.name} left a report untaken for 2 s")
    return statistics.median(waits), statistics.quantiles(waits, n=20)[-1]


def measure(build):
    """Rows of (figure, toolbar, floor)."""
    server = xserver.XServer()
    toolbar = Program("toolbar", os.path.join(build, "src", "velmo"), server.display,
                      modules_from=os.path.join(build, "tools", "module_sim", "module-sim"))
    floor_path = os.path.join(build, "bench", "floor", "bench-floor")
    floor = Program("floor", floor_path, server.display)
    text_floor = Program("text-floor", floor_path, server.display, arguments=["--glyph-label"])
    watch = None
    try:
        watch = MapWatch(server.display)
        time_start(toolbar, watch, True)  # warm the caches for both
        time_start(floor, watch, False)
        time_start(text_floor, watch, False)
        starts = {toolbar.name: [], floor.name: [], text_floor.name: []}
        for _ in range(STARTS):
            starts[toolbar.name].append(time_start(toolbar, watch, True))
            starts[floor.name].append(time_start(floor, watch, False))
            starts[text_floor.name].append(time_start(text_floor, watch, False))
        (toolbar_cpu, toolbar_peak), (floor_cpu, floor_peak) = idle([toolbar, floor])
        probe = os.path.join(build, "bench", "bench-status-probe")
        toolbar_median, toolbar_p95 = latency(toolbar, probe)
        floor_median, floor_p95 = latency(floor, probe)
        screen = xserver.Desktop(server)
        exits = [time_exit(toolbar, screen) for _ in range(EXITS)]
        key_exits = [time_exit(toolbar, screen, by_key=True) for _ in range(EXITS)]
    finally:
        if watch is not None:
            watch.stop()
        toolbar.remove()
        floor.remove()
        text_floor.remove()
        server.stop()
    start = statistics.median(starts[toolbar.name])
    return [
        ("idle CPU (% of one core, 20 s)", toolbar_cpu, floor_cpu),
        ("peak memory, VmHWM (MiB)", toolbar_peak, floor_peak),
        (f"start-up to mapped (ms, median of {STARTS})", start,
         statistics.median(starts[floor.name])),
        (f"start-up to mapped, text floor (ms, median of {STARTS})", start,
         statistics.median(starts[text_floor.name])),
        (f"status latency, median (ms, {REPORTS} reports)", toolbar_median, floor_median),
        (f"status latency, 95th percentile (ms, {REPORTS} reports)", toolbar_p95, floor_p95),
        (f"exit click to the end (ms, median of {EXITS})", statistics.median(exits), None),
        (f"exit by Ctrl+Q to the end (ms, median of {EXITS})", statistics.median(key_exits),
         None),
    ]
