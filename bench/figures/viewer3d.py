"""The 3D module's figures under Xvfb on Mesa's software renderer: the frame time of a model of
about 10 000 triangles beside a frame that only clears, the frame time of a textured, light-mapped,
shader-scripted map of about 50 000 triangles seen from inside (median and 95th percentile; no
floor of its own, its target is in table.py), and the module's idle CPU and peak memory with the
small model shown, beside bench-floor."""

import os
import subprocess

from . import desktop
from harness import xserver  # noqa: E402  (on the path that desktop sets)

QUADS = 71  # 2 x 71 x 71 = 10 082 triangles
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
    ]
