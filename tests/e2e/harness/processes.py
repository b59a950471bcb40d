"""Processes the suite starts, and their ending by id, whatever happens to the suite."""

import ctypes
import os
import signal
import subprocess
import time

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def start(argv, cpus=None, **options):
    """Starts argv; the child is sent SIGTERM if the suite dies first. With cpus, the child and
    every thread it makes run only on those CPUs."""
    def prepare():
        # Should the suite itself be killed, its direct children must not outlive it.
        _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)
        if cpus:
            os.sched_setaffinity(0, cpus)
    return subprocess.Popen(argv, preexec_fn=prepare, **options)


def end_pid(pid, grace=2.0):
    """Ends one process by its id: SIGTERM, then SIGKILL after the grace period."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + grace
    while time.monotonic() < deadline:
        if not alive(pid):
            return
        time.sleep(0.02)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def end(process, grace=2.0):
    """Ends a process the suite started and collects its exit status."""
    if process.poll() is None:
        end_pid(process.pid, grace)
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        pass


def alive(pid):
    """True while pid names a process that has not ended (a zombie has ended)."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii", errors="replace") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (FileNotFoundError, ProcessLookupError, IndexError):
        return False


def pids_running_from(folder):
    """Ids of the processes whose executable lies below folder: the modules the toolbar
    started from a case's own modules folder, which the toolbar keeps no handle of."""
    prefix = os.path.realpath(folder) + os.sep
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            exe = os.readlink(f"/proc/{entry}/exe")
        except OSError:
            continue
        if exe.startswith(prefix) and alive(int(entry)):
            found.append(int(entry))
    return found
