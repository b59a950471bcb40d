"""The tick and the write, from Google Benchmark (bench-tick), in microseconds."""

import json
import os
import subprocess

# (figure, toolbar benchmark, floor benchmark)
PAIRS = [
    ("tick, empty slot (us)", "Tick/empty", "BareRead/empty"),
    ("tick, module's message in slot (us)", "Tick/module_message", "BareRead/module_message"),
    ("write (us)", "Write", "BareWriteRename"),
]


def measure(build):
    done = subprocess.run(
        [os.path.join(build, "bench", "bench-tick"), "--benchmark_format=json",
         "--benchmark_repetitions=15", "--benchmark_report_aggregates_only=true",
         "--benchmark_min_time=0.2"], check=True, capture_output=True, text=True, timeout=600)
    medians = {entry["run_name"]: entry["real_time"] / 1000.0  # ns to us
               for entry in json.loads(done.stdout)["benchmarks"]
               if entry.get("aggregate_name") == "median"}
    return [(figure, medians[toolbar], medians[floor]) for figure, toolbar, floor in PAIRS]
