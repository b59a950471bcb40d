"""The tables of make bench, the targets they are held to, and bench/RESULTS.md."""

import datetime
import os
import platform

# (figure prefix, test on (measured, reference, ratio), the target in words)
TARGETS = [
    ("tick, empty slot", lambda t, f, r: r <= 1.5, "within 1.5x of the bare read"),
    ("tick, module's message", lambda t, f, r: r <= 1.5, "within 1.5x of the bare read"),
    ("idle CPU (", lambda t, f, r: r <= 1.2 and t < 0.3,
     "within 1.2x of the floor and under 0.3 % of a core"),
    ("peak memory, VmHWM", lambda t, f, r: r <= 1.25, "within 1.25x of the bare floor"),
    ("start-up to mapped, text floor", lambda t, f, r: r <= 1.3, "within 1.3x of the text floor"),
    ("status latency, median", lambda t, f, r: t <= 20, "at most 20 ms"),
    ("status latency, 95th", lambda t, f, r: t <= 36, "at most 36 ms"),
    ("exit click", lambda t, f, r: t <= 100, "at most 100 ms"),
    ("exit by Ctrl+Q", lambda t, f, r: t <= 100, "at most 100 ms"),
    ("media player idle CPU", lambda t, f, r: t < 0.01, "under 0.01 % of a core"),
    ("media player wake-ups", lambda t, f, r: t <= 2, "at most 2 per second"),
    ("3D module idle CPU", lambda t, f, r: t < 0.01, "under 0.01 % of a core"),
    ("3D module wake-ups", lambda t, f, r: t <= 2, "at most 2 per second"),
    ("3D map frame, 50k triangles textured, light-mapped and shader-scripted, 640 x 480, "
     "median", lambda t, f, r: t <= 16, "at most 16 ms"),
    ("command latency, median", lambda t, f, r: t <= 2, "at most 2 ms"),
    ("command latency, 95th", lambda t, f, r: t <= 5, "at most 5 ms"),
    ("media player playing CPU, audio", lambda t, f, r: r <= 1.1, "at most 1.1x mpv"),
    ("media player playing CPU, video", lambda t, f, r: r <= 1.2, "at most 1.2x mpv"),
]


def _number(value):
    if value is None:
        return "–"
    return f"{value:.3g}" if abs(value) < 100 else f"{value:.0f}"


def _ratio(measured, reference):
    if reference is None:
        return None
    return measured / reference if reference else float("inf")


def _ratio_text(ratio):
    # Against a reference of 0 (mpv asleep through the whole window) a ratio says nothing.
    return "–" if ratio is None or ratio == float("inf") else f"{ratio:.2f}"


def render(rows, columns=("toolbar", "floor")):
    lines = [f"| figure | {columns[0]} | {columns[1]} | ratio |", "|---|---|---|---|"]
    for figure, measured, reference in rows:
        ratio = _ratio(measured, reference)
        lines.append(f"| {figure} | {_number(measured)} | {_number(reference)} | "
                     f"{_ratio_text(ratio)} |")
    return "\n".join(lines)


def verdicts(rows):
    found = []
    for prefix, test, words in TARGETS:
        for figure, measured, reference in rows:
            if figure.startswith(prefix):
                ratio = _ratio(measured, reference)
                found.append((figure, words, test(measured, reference, ratio)))
    return found


def machine():
    model = "unknown"
    with open("/proc/cpuinfo", encoding="ascii", errors="replace") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo", encoding="ascii") as meminfo:
        total_kib = int(meminfo.readline().split()[1])
    return (f"{len(os.sched_getaffinity(0))} CPUs (nproc), {model}, "
            f"{total_kib / 1024 / 1024:.1f} GiB memory, Linux {platform.release()}")


# The hand-written reading of the misses, kept across runs below the generated part.
EXPLAINED = "\n## Misses explained"


def _kept(path):
    try:
        with open(path, encoding="utf-8") as old:
            text = old.read()
    except FileNotFoundError:
        return ""
    at = text.find(EXPLAINED)
    return text[at:] if at >= 0 else ""


def write_results(path, tables, rows, notes, commit):
    """tables: the rendered tables; rows: all their rows; notes: lines said about the run."""
    kept = _kept(path)
    today = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    targets = "\n".join(f"- {figure}: {words}: {'met' if met else 'MISSED'}"
                        for figure, words, met in verdicts(rows))
    said = "".join(f"- {note}\n" for note in notes)
    with open(path, "w", encoding="utf-8") as results:
        results.write(
            "# Benchmark results\n\n"
            "The last tables printed by `make bench`; how each figure is measured is in\n"
            "docs/bench-method.md.\n\n"
            f"Date: {today}  \nMachine: {machine()}  \nMeasured: {commit}\n\n"
            + "\n\n".join(tables) + f"\n\n## Targets\n\n{targets}\n"
            + (f"\n## Notes of the run\n\n{said}" if said else "") + kept)
