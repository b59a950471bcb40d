#!/usr/bin/python3
"""make bench: measures every figure beside its floor or its reference in one run, prints the
tables and writes them, with the machine, the date and the commit, to bench/RESULTS.md.

usage: run_bench.py [--build DIR] [--no-results]
"""

import argparse
import os
import subprocess
import sys

# The source tree stays clean: no __pycache__ folders beside the suite.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from figures import desktop, modules, table, ticks, viewer3d  # noqa: E402


def commit(here):
    done = subprocess.run(["git", "-C", here, "log", "-1", "--format=%h %s"],
                          capture_output=True, text=True)
    # The results file itself is what a run rewrites.
    dirty = subprocess.run(["git", "-C", here, "status", "--porcelain", "--untracked-files=no",
                            "--", ".", ":!RESULTS.md"],
                           capture_output=True, text=True).stdout.strip()
    return (done.stdout.strip() or "unknown") + (" (with uncommitted changes)" if dirty else "")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.environ.get("BUILD", "build"))
    parser.add_argument("--no-results", action="store_true",
                        help="print the tables without rewriting bench/RESULTS.md")
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build)
    print("bench: ticks and writes (Google Benchmark)...", file=sys.stderr, flush=True)
    rows = ticks.measure(build)
    print("bench: start-up, idle, latency, exit under Xvfb...", file=sys.stderr, flush=True)
    rows += desktop.measure(build)
    print("bench: the 3D module under Xvfb...", file=sys.stderr, flush=True)
    viewer_rows = viewer3d.measure(build)
    print("bench: the modules beside mpv...", file=sys.stderr, flush=True)
    module_rows, notes = modules.measure(build)
    tables = [table.render(rows), table.render(viewer_rows, ("module", "floor")),
              table.render(module_rows, ("module", "mpv"))]
    print("\n\n".join(tables))
    for note in notes:
        print(f"bench: {note}", file=sys.stderr)
    if not arguments.no_results:
        here = os.path.dirname(os.path.abspath(__file__))
        table.write_results(os.path.join(here, "RESULTS.md"), tables,
                            rows + viewer_rows + module_rows, notes, commit(here))
    return 0


if __name__ == "__main__":
    sys.exit(main())
