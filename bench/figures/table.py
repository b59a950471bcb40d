"""The one table of make bench, the targets it is held to, and bench/RESULTS.md."""

import datetime
import os
import platform

# (figure prefix, test on (toolbar, floor, ratio), the target in words)
TARGETS = [
    ("tick, empty slot", lambda t, f, r: r <= 1.5, "within 1.5x of the bare read"),
    ("tick, module's message", lambda t, f, r: r <= 1.5, "within 1.5x of the bare read"),
    ("idle CPU", lambda t, f, r: r <= 1.2 and t < 0.3,
     "within 1.2x of the floor and under 0.3 % of a core"),
    ("start-up", lambda t, f, r: r <= 1.3, "within 1.3x of the floor"),
    ("status latency, median", lambda t, f, r: t <= 20, "at most 20 ms"),
    ("status latency, 95th", lambda t, f, r: t <= 36, "at most 36 ms"),
]


def _number(value):
    return f"{value:.3g}" if abs(value) < 100 else f"{value:.0f}"


def render(rows):
    lines = ["| figure | toolbar | floor | ratio |", "|---|---|---|---|"]
    for figure, toolbar, floor in rows:
        ratio = toolbar / floor if floor else float("inf")
        lines.append(f"| {figure} | {_number(toolbar)} | {_number(floor)} | {ratio:.2f} |")
    return "\n".join(lines)


def verdicts(rows):
    found = []
    for prefix, test, words in TARGETS:
        for figure, toolbar, floor in rows:
            if figure.startswith(prefix):
                ratio = toolbar / floor if floor else float("inf")
                found.append((figure, words, test(toolbar, floor, ratio)))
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


def write_results(path, table, rows):
    today = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    targets = "\n".join(f"- {figure}: {words}: {'met' if met else 'MISSED'}"
                        for figure, words, met in verdicts(rows))
    with open(path, "w", encoding="utf-8") as results:
        results.write(
            "# Benchmark results\n\n"
            "The last table printed by `make bench`; how each figure is measured is in\n"
            "docs/bench-method.md.\n\n"
            f"Date: {today}  \nMachine: {machine()}\n\n{table}\n\n## Targets\n\n{targets}\n")
