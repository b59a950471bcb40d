"""One case's world: a fresh working folder with its modules, a fresh configuration folder
holding the mailbox slot, the toolbar started in it as a user starts it, and the evidence."""

import os
import shutil
import subprocess
import tempfile

import test_locale

from . import places, processes, screen
from .registry import CaseSkipped
from .verdict import wait_until

TITLE = "^Velmo ToolBar$"


class Session:
    def __init__(self, build, desktop, kvo=None, hux=None, settings=None):
        self.build, self.desktop = build, desktop
        self.root = tempfile.mkdtemp(prefix="velmo-e2e-")
        self.work = os.path.join(self.root, "work")
        self.modules = os.path.join(self.work, "modules")
        self.config = os.path.join(self.root, "config")
        self.log_path = os.path.join(self.root, "modules.log")
        self.slot_path = os.path.join(self.config, "Ulvo", "Velmo", "coma")
        runtime = os.path.join(self.root, "runtime")
        for folder in (self.modules, self.config, runtime):
            os.makedirs(folder, mode=0o700)
        sim = os.path.join(build, "tools", "module_sim", "module-sim")
        shutil.copy2(kvo or sim, os.path.join(self.modules, "Kvo.exe"))
        shutil.copy2(hux or sim, os.path.join(self.modules, "Hux.exe"))
        if hux:
            # The 3D module starts its loader process from beside itself.
            shutil.copy2(os.path.join(os.path.dirname(hux), "hux-loader"), self.modules)
        self.env = dict(desktop.env, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=self.config,
                        XDG_RUNTIME_DIR=runtime, VELMO_MODULE_LOG=self.log_path,
                        # No sound server of the machine is touched by a volume change.
                        PULSE_SERVER="unix:" + os.path.join(runtime, "no-pulse"),
                        **(settings or {}))
        self.env.pop("WAYLAND_DISPLAY", None)
        test_locale.require(self.env)
        self.program = [os.path.join(build, "src", "velmo")]
        self.toolbar = None
        self.window = None
        self.helpers = []

    # The toolbar.
    def start_toolbar(self):
        """Starts the toolbar as a user does, from its working folder, and waits until its
        window is mapped and shows its skin."""
        with open(self.path("velmo.log"), "wb") as output:
            self.toolbar = processes.start(self.program, cwd=self.work, env=self.env,
                                           stdout=output, stderr=subprocess.STDOUT)
        self.window = wait_until(self.mapped_toolbar, "the toolbar window to be mapped")
        skin = [place * self.scale() for place in places.SKIN]
        wait_until(lambda: not screen.is_black(self.shot().pixel(*skin)),
                   "the toolbar to show its skin")
        return self.toolbar

    def scale(self):
        """Device pixels per toolbar pixel: the scale factor the toolbar was started with."""
        return int(self.env.get("QT_SCALE_FACTOR", "1"))

    def run_from(self, argv, folder):
        """Makes start_toolbar run argv in folder, whose modules/ holds the modules it starts,
        as a desktop entry's Exec and Path= do."""
        self.program, self.work = argv, folder
        self.modules = os.path.join(folder, "modules")

    def start_helper(self, argv):
        """Starts another X client of the case, ended with the case."""
        with open(self.path("helpers.log"), "ab") as output:
            helper = processes.start(argv, env=self.env, stdout=output,
                                     stderr=subprocess.STDOUT)
        self.helpers.append(helper)
        return helper

    def start_window_manager(self):
        """Starts openbox on the case's screen, as a user's desktop has one, and waits until it
        manages the screen; skips the case where openbox is not installed."""
        if not shutil.which("openbox"):
            raise CaseSkipped("openbox is not installed")
        self.start_helper(["openbox", "--sm-disable"])
        wait_until(self._window_manager_runs, "openbox to manage the screen")

    def _window_manager_runs(self):
        # The root names the manager's check window; a manager that ended before this case
        # left the name behind, but not the window.
        check = self.window_property("-root", "_NET_SUPPORTING_WM_CHECK").split()
        return check and check[-1].startswith("0x") and "Openbox" in self.window_property(
            "-id", check[-1], "_NET_WM_NAME")

    def window_property(self, *arguments):
        """What xprop prints for its arguments (-root or -id and a window, then property names)."""
        return subprocess.run(["xprop", *map(str, arguments)], env=self.env,
                              capture_output=True, text=True).stdout

    def mapped_toolbar(self):
        windows = self.desktop.xdotool("search", "--onlyvisible", "--name", TITLE).split()
        return int(windows[0]) if windows else None

    def origin(self):
        x, y, _, _ = self.desktop.geometry(self.window)
        return x, y

    def at(self, x, y):
        """A point of the toolbar's client area on the screen."""
        left, top = self.origin()
        return left + x, top + y

    def click(self, rect, button=1):
        """A click on the middle of a control of the toolbar."""
        self.desktop.click(*self.at(*places.centre(rect)), button=button)

    def shot(self):
        return screen.take(self.env).at(self.origin())

    def new_window(self, before, what, timeout=10.0):
        """A window of the toolbar process that has come up since before was taken."""
        def appeared():
            fresh = self.desktop.visible_windows_of(self.toolbar.pid) - before
            return min(fresh) if fresh else None
        return wait_until(appeared, what, timeout)

    def windows(self):
        return self.desktop.visible_windows_of(self.toolbar.pid)

    # The evidence.
    def slot(self):
        """The mailbox text, or None when the value does not exist."""
        try:
            with open(self.slot_path, encoding="utf-8") as value:
                return value.read()
        except FileNotFoundError:
            return None

    def write_slot(self, text):
        os.makedirs(os.path.dirname(self.slot_path), mode=0o700, exist_ok=True)
        temp = self.slot_path + ".e2e"
        with open(temp, "w", encoding="utf-8") as value:
            value.write(text)
        os.replace(temp, self.slot_path)

    def events(self):
        """module-sim's log as (tag, event, detail) triples, in order."""
        try:
            # A path that is not UTF-8 comes back as Python names such a file.
            with open(self.log_path, encoding="utf-8", errors="surrogateescape") as log:
                lines = log.read().splitlines()
        except FileNotFoundError:
            return []
        return [tuple((line.split(" ", 2) + ["", ""])[:3]) for line in lines]

    def wait_event(self, tag, event, detail=None, after=0, timeout=10.0):
        """Index of the first matching log event at or after index after."""
        def found():
            for index, item in enumerate(self.events()[after:], after):
                if item[:2] == (tag, event) and (detail is None or item[2] == detail):
                    return index + 1
            return None
        return wait_until(found, f"'{tag} {event} {detail or ''}' in the module log",
                          timeout) - 1

    def path(self, name):
        return os.path.join(self.root, name)

    def media(self, name):
        """An empty file to open: module-sim never reads what it plays."""
        path = self.path(name)
        open(path, "wb").close()
        return path

    def toolbar_ended(self):
        return self.toolbar.poll() is not None

    # The end.
    def save_screen(self, name):
        """Keeps what the screen shows now beside the log and the slot, as name.ppm."""
        try:
            screen.take(self.env).save(self.path(name + ".ppm"))
        except (OSError, subprocess.SubprocessError, ValueError):
            pass  # evidence is a help; its absence must not hide the failure itself

    def close(self, keep):
        if self.toolbar is not None:
            processes.end(self.toolbar)
        for helper in self.helpers:
            processes.end(helper)
        for pid in processes.pids_running_from(self.modules):
            processes.end_pid(pid)
        if not keep:
            shutil.rmtree(self.root, ignore_errors=True)
