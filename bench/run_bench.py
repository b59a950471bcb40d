#!/usr/bin/python3
"""make bench: measures every figure beside its floor in one run, prints the table and writes
it, with the machine and the date, to bench/RESULTS.md.

usage: run_bench.py [--build DIR] [--no-results]
"""

import argparse
import os
import sys

# The source tree stays clean: no __pycache__ folders beside the suite.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from figures import desktop, table, ticks, viewer3d  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.environ.get("BUILD", "build"))
    parser.add_argument("--no-results", action="store_true",
                        help="print the table without rewriting bench/RESULTS.md")
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build)
    print("bench: ticks and writes (Google Benchmark)...", file=sys.stderr, flush=True)
    rows = ticks.measure(build)
    print("bench: start-up, idle, latency under Xvfb...", file=sys.stderr, flush=True)
    rows += desktop.measure(build)
    print("bench: the 3D module under Xvfb...", file=sys.stderr, flush=True)
    rows += viewer3d.measure(build)
    rendered = table.render(rows)
    print(rendered)
    if not arguments.no_results:
        here = os.path.dirname(os.path.abspath(__file__))
        table.write_results(os.path.join(here, "RESULTS.md"), rendered, rows)
    return 0


if __name__ == "__main__":
    sys.exit(main())
