"""The modules' figures under Xvfb with a private PulseAudio: the media player idle with no file
and paused on a clip, playing an audio clip and playing a video clip into its window (both
players drawing with the same Mesa), each beside Debian's mpv doing the same; the 3D
module's wake-ups on a still model; the latency of a command from the toolbar's side to the module's
take; the modules' resident memory."""

import filecmp
import os
import shutil
import statistics
import subprocess
import tempfile
import threading
import time

from . import desktop, viewer3d
from harness import processes, xserver  # noqa: E402  (on the path that desktop sets)

IDLE_SECONDS = 20
SETTLE_SECONDS = 3
LOAD_SECONDS = 2
COMMANDS = 200
MPV = "/usr/bin/mpv"
# The user's mpv configuration and its status line would make a different program of it.
MPV_PLAIN = ["--no-config", "--no-terminal"]


def usage(pid):
    """(CPU seconds, context switches) of all of a process's threads so far."""
    switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status", encoding="ascii") as status:
                # voluntary_ctxt_switches and nonvoluntary_ctxt_switches
                switches += sum(int(line.split()[1]) for line in status
                                if "ctxt_switches:" in line)
        except FileNotFoundError:
            pass  # a thread that ended between the listing and the read
    return desktop.cpu_seconds(pid), switches


def watch(programs):
    """[(% of one core, wake-ups per second, resident MiB)] over IDLE_SECONDS, for programs that
    already run, all measured over the same window."""
    before = [usage(p.process.pid) for p in programs]
    began = time.monotonic()
    time.sleep(IDLE_SECONDS)
    after = [usage(p.process.pid) for p in programs]
    seconds = time.monotonic() - began
    for program in programs:
        if program.process.poll() is not None:
            raise RuntimeError(f"{program.name} ended during the measurement")
    return [((a[0] - b[0]) / seconds * 100, (a[1] - b[1]) / seconds,
             desktop.memory_mib(p.process.pid, "VmRSS"))
            for p, b, a in zip(programs, before, after)]


class SoundServer:
    """A private PulseAudio with a null sink, so that both players play to a real server."""

    def __init__(self, root):
        self.runtime = os.path.join(root, "pulse-runtime")
        os.makedirs(self.runtime, mode=0o700)
        self.socket = os.path.join(self.runtime, "pulse", "native")
        self.process = processes.start(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "-L",
             "module-null-sink", "-L",
             f"module-native-protocol-unix auth-anonymous=1 socket={self.socket}"],
            env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not os.path.exists(self.socket):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("pulseaudio did not start")
            time.sleep(0.05)

    def stop(self):
        processes.end(self.process)


class ReportTaker:
    """Takes the module's reports as the toolbar's 33 ms tick would, while the module plays."""

    def __init__(self, program):
        self.program = program
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        while not self.stopping.wait(0.033):
            text = self.program.read_slot()
            if text and text.startswith("Tbx."):
                self.program.write_slot("")

    def stop(self):
        self.stopping.set()
        self.thread.join()


def make_media(folder):
    """A video clip with sound for the paused case; an audio clip and a video clip longer than a
    measurement."""
    clip = os.path.join(folder, "clip.avi")
    song = os.path.join(folder, "song.ogg")
    quiet = ["/usr/bin/ffmpeg", "-nostdin", "-loglevel", "error", "-y"]
    subprocess.run(quiet + ["-f", "lavfi", "-i", "testsrc=duration=10:size=320x240:rate=25",
                            "-f", "lavfi", "-i", "sine=duration=10", "-shortest",
                            "-c:v", "mpeg4", "-c:a", "libmp3lame", clip], check=True, timeout=120)
    seconds = SETTLE_SECONDS + LOAD_SECONDS + IDLE_SECONDS + 20
    subprocess.run(quiet + ["-f", "lavfi", "-i", f"sine=frequency=440:duration={seconds}",
                            "-ac", "2", "-c:a", "libvorbis", song], check=True, timeout=120)
    movie = os.path.join(folder, "movie.avi")
    subprocess.run(quiet + ["-f", "lavfi", "-i", f"testsrc=duration={seconds}:size=320x240:rate=25",
                            "-f", "lavfi", "-i", f"sine=duration={seconds}", "-shortest",
                            "-c:v", "mpeg4", "-c:a", "libmp3lame", movie], check=True, timeout=120)
    return clip, song, movie


class Bench:
    """The programs of one run: each with its own folders, all on one X server and one sound
    server, pinned to one and the same CPU while they are measured side by side."""

    def __init__(self, build):
        self.build = build
        self.root = tempfile.mkdtemp(prefix="velmo-bench-modules-")
        self.server = xserver.XServer()
        self.sound = SoundServer(self.root)
        self.cpu = max(os.sched_getaffinity(0))
        self.programs = []

    def program(self, name, executable, arguments=(), env=None):
        program = desktop.Program(name, executable, self.server.display, arguments=arguments)
        program.env["PULSE_SERVER"] = "unix:" + self.sound.socket
        program.env.update(env or {})
        self.programs.append(program)
        return program

    def start(self, *programs):
        for program in programs:
            program.start(cpus={self.cpu})

    def stop(self, *programs):
        for program in programs:
            program.stop()

    def remove(self):
        for program in self.programs:
            program.remove()
        self.sound.stop()
        self.server.stop()
        shutil.rmtree(self.root, ignore_errors=True)


def send(program, command):
    """Writes a command into the module's slot and waits until the module has taken it."""
    program.write_slot(command)
    deadline = time.monotonic() + 10
    while program.read_slot() == command:
        if time.monotonic() > deadline:
            raise RuntimeError(f"{program.name} did not take {command!r}")
        time.sleep(0.01)


def command_latency(program, probe, command):
    """(median, 95th percentile) in ms from a toolbar-side write to the module's take."""
    done = subprocess.run([probe, str(COMMANDS), command], env=program.env, check=True,
                          capture_output=True, text=True, timeout=COMMANDS)
    waits = [int(line) / 1000 for line in done.stdout.split()]
    if any(wait < 0 for wait in waits):
        raise RuntimeError(f"{program.name} left a command untaken for 2 s")
    return statistics.median(waits), statistics.quantiles(waits, n=20)[-1]


def playing_beside_mpv(bench, kvo, mpv, media):
    """(module, mpv) figures of both playing media, the module's reports taken as the toolbar
    would."""
    bench.start(kvo, mpv)
    send(kvo, f"Kvo.File.Open:{media};")
    taker = ReportTaker(kvo)
    try:
        time.sleep(SETTLE_SECONDS)
        return watch([kvo, mpv])
    finally:
        taker.stop()
        bench.stop(kvo, mpv)


def measure_player(bench, player, media, probe):
    clip, song, movie = media
    rows = []
    kvo = bench.program("kvo", player)
    mpv = bench.program("mpv", MPV, MPV_PLAIN + ["--idle"])
    bench.start(kvo, mpv)
    time.sleep(SETTLE_SECONDS)
    (kvo_cpu, kvo_wakes, kvo_rss), (mpv_cpu, mpv_wakes, mpv_rss) = watch([kvo, mpv])
    rows += [("media player idle CPU, no file (% of one core, 20 s)", kvo_cpu, mpv_cpu),
             ("media player wake-ups, no file (per s, 20 s)", kvo_wakes, mpv_wakes),
             ("media player resident memory, no file (MiB)", kvo_rss, mpv_rss)]
    median, p95 = command_latency(kvo, probe, "Kvo.File.State:Pause;")
    rows += [(f"command latency, median (ms, {COMMANDS} commands)", median, None),
             (f"command latency, 95th percentile (ms, {COMMANDS} commands)", p95, None)]
    bench.stop(kvo, mpv)

    paused = bench.program("mpv-paused", MPV, MPV_PLAIN + ["--pause", clip])
    bench.start(kvo, paused)
    send(kvo, f"Kvo.File.Open:{clip};")
    time.sleep(LOAD_SECONDS)
    send(kvo, "Kvo.File.State:Pause;")
    kvo.write_slot("")  # the length report, which the toolbar would have taken
    time.sleep(SETTLE_SECONDS)
    (kvo_cpu, kvo_wakes, kvo_rss), (mpv_cpu, mpv_wakes, mpv_rss) = watch([kvo, paused])
    rows += [("media player idle CPU, paused clip (% of one core, 20 s)", kvo_cpu, mpv_cpu),
             ("media player wake-ups, paused clip (per s, 20 s)", kvo_wakes, mpv_wakes),
             ("media player resident memory, paused clip (MiB)", kvo_rss, mpv_rss)]
    bench.stop(kvo, paused)

    playing = bench.program("mpv-playing", MPV, MPV_PLAIN + ["--no-video", song])
    (kvo_cpu, kvo_wakes, kvo_rss), (mpv_cpu, mpv_wakes, mpv_rss) = playing_beside_mpv(
        bench, kvo, playing, song)
    rows += [("media player playing CPU, audio clip (% of one core, 20 s)", kvo_cpu, mpv_cpu),
             ("media player playing wake-ups, audio clip (per s, 20 s)", kvo_wakes, mpv_wakes),
             ("media player resident memory, playing (MiB)", kvo_rss, mpv_rss)]

    watching = bench.program("mpv-video", MPV, MPV_PLAIN + [movie])
    (kvo_cpu, kvo_wakes, _), (mpv_cpu, mpv_wakes, _) = playing_beside_mpv(
        bench, kvo, watching, movie)
    rows += [("media player playing CPU, video clip (% of one core, 20 s)", kvo_cpu, mpv_cpu),
             ("media player playing wake-ups, video clip (per s, 20 s)", kvo_wakes, mpv_wakes)]
    return rows


def measure_viewer(bench, viewer):
    """The run folder's 3D module on the bench's sheet: its wake-ups and resident memory (its CPU
    is in the 3D module's own figures)."""
    model = os.path.join(bench.root, "sheet.x")
    viewer3d.write_sheet(model)
    hux = bench.program("hux", viewer, env={"LP_NUM_THREADS": "2"})
    bench.start(hux)
    send(hux, f"Zyn.File.Open:{model};")
    time.sleep(LOAD_SECONDS + SETTLE_SECONDS)
    hux.write_slot("")  # any report, which the toolbar would have taken
    ((_, wakes, rss),) = watch([hux])
    bench.stop(hux)
    return [("3D module wake-ups, still model (per s, 20 s)", wakes, None),
            ("3D module resident memory, still model (MiB)", rss, None)]


def measure(build):
    """(rows of (figure, module, mpv), notes)."""
    modules = os.path.join(build, "run", "modules")
    player, viewer = os.path.join(modules, "Kvo.exe"), os.path.join(modules, "Hux.exe")
    stand_in = os.path.join(build, "tools", "module_sim", "module-sim")
    probe = os.path.join(build, "bench", "bench-command-probe")
    notes, rows = [], []
    if not os.path.exists(MPV):
        raise RuntimeError("no /usr/bin/mpv: scripts/bench installs it")
    bench = Bench(build)
    try:
        media = make_media(bench.root)
        if os.path.exists(player) and not filecmp.cmp(player, stand_in, shallow=False):
            rows += measure_player(bench, player, media, probe)
        else:
            notes.append("the media player was not measured: run/modules/Kvo.exe is missing "
                         "or is module-sim")
        if os.path.exists(viewer) and not filecmp.cmp(viewer, stand_in, shallow=False):
            rows += measure_viewer(bench, viewer)
        else:
            notes.append("the 3D module was not measured: run/modules/Hux.exe is missing "
                         "or is module-sim")
    finally:
        bench.remove()
    return rows, notes
