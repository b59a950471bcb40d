"""The 3D module's figures under Xvfb on Mesa's software renderer: the frame time of a model of
about 10 000 triangles beside a frame that only clears, the frame time of a textured, light-mapped,
shader-scripted map of about 50 000 triangles seen from inside (median and 95th percentile; no
floor of its own, its target is in table.py), and the module's idle CPU and peak memory with the
small model shown, beside bench-floor; then the open and the release of an ordinary file of
300 000 one-triangle meshes, and the module's peak memory with it."""

import os
import subprocess
import time

from . import desktop
from harness import xserver  # noqa: E402  (on the path that desktop sets)

QUADS = 71  # 2 x 71 x 71 = 10 082 triangles
MESHES = 300_000
OPEN_BOUND = 300  # seconds: a bound for the bench to give up, not a target
MAP = "3D map frame, 50k triangles textured, light-mapped and shader-scripted, 640 x 480"


def write_sheet(path):
    """The bench's model as a DirectX text file: a rippled square of QUADS x QUADS quads."""
    points = [f"{x};{y};{(x * y) % 5 / 10};" for y in range(QUADS + 1) for x in range(QUADS + 1)]
    faces = []
    for y in range(QUADS):
        for x in range(QUADS):
            a = y * (QUADS + 1) + x
            c = a + QUADS + 1
            faces += [f"3;{a},{a + 1},{c + 1};", f"3;{a},{c + 1},{c};"]
    with open(path, "w", encoding="ascii") as out:
        out.write(f"xof 0303txt 0032\nMesh {{\n{len(points)};\n" + ",\n".join(points) +
                  f";\n{len(faces)};\n" + ",\n".join(faces) + ";\n}\n")


def write_meshes(path):
    """MESHES meshes of one triangle each, as a DirectX text file."""
    with open(path, "w", encoding="ascii") as out:
        out.write("xof 0303txt 0032\n")
        for mesh in range(MESHES):
            x, y = mesh % 1000, mesh // 1000
            out.write(f"Mesh {{\n3;\n{x};{y};0;, {x + 1};{y};0;, {x};{y + 1};0;;\n"
                      "1;\n3;0,1,2;;\n}\n")


def wait_for(condition, bound):
    """Seconds until condition() holds, polled every millisecond; None after bound seconds."""
    began = time.monotonic()
    while not condition():
        if time.monotonic() - began > bound:
            return None
        time.sleep(0.001)
    return time.monotonic() - began


def open_and_release(module):
    """(seconds from the open to the length report, seconds from the release to the module's
    end, peak MiB) for the many-mesh file."""
    model = os.path.join(module.root, "meshes.x")
    write_meshes(model)
    module.start()
    time.sleep(desktop.SETTLE_SECONDS)
    module.write_slot(f"Zyn.File.Open:{model};")
    opened = wait_for(lambda: "Length" in (module.read_slot() or ""), OPEN_BOUND)
    if opened is None:
        raise RuntimeError("the 3D module did not show the many-mesh file")
    module.write_slot("")
    peak = desktop.memory_mib(module.process.pid)
    module.write_slot("Zyn.Window.Free:")
    released = wait_for(lambda: module.process.poll() is not None, OPEN_BOUND)
    module.stop()
    return opened * 1000, None if released is None else released * 1000, peak


def measure(build):
    """Rows of (figure, module, floor)."""
    server = xserver.XServer()
    env = dict(os.environ, DISPLAY=server.display, QT_QPA_PLATFORM="xcb", LP_NUM_THREADS="2")
    module = desktop.Program("hux", os.path.join(build, "viewers", "hux", "hux-viewer"),
                             server.display)
    module.env["LP_NUM_THREADS"] = "2"
    floor = desktop.Program("floor", os.path.join(build, "bench", "floor", "bench-floor"),
                            server.display)
    try:
        done = subprocess.run([os.path.join(build, "bench", "bench-hux-frame")], env=env,
                              check=True, capture_output=True, text=True, timeout=300)
        frame, clear, map_median, map_95th = (float(value) for value in done.stdout.split())
        model = os.path.join(module.root, "sheet.x")
        write_sheet(model)
        module.write_slot(f"Zyn.File.Open:{model};")
        (module_cpu, module_peak), (floor_cpu, floor_peak) = desktop.idle([module, floor])
        meshes = desktop.Program("hux-meshes", module.argv[0], server.display)
        meshes.env["LP_NUM_THREADS"] = "2"
        try:
            opened, released, meshes_peak = open_and_release(meshes)
        finally:
            meshes.remove()
    finally:
        module.remove()
        floor.remove()
        server.stop()
    return [
        ("3D frame, 10k triangles, 640 x 480, median (ms)", frame, clear),
        (f"{MAP}, median (ms)", map_median, None),
        (f"{MAP}, 95th percentile (ms)", map_95th, None),
        ("3D module idle CPU, still model (% of one core, 20 s)", module_cpu, floor_cpu),
        ("3D module peak memory, VmHWM (MiB)", module_peak, floor_peak),
        ("3D open, 300 000 one-triangle meshes, to its length (ms)", opened, None),
        ("3D release, 300 000 one-triangle meshes shown, to the module's end (ms)", released, None),
        ("3D module peak memory, 300 000 one-triangle meshes, VmHWM (MiB)", meshes_peak, None),
    ]
