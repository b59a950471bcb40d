"""A private Xvfb and the xdotool calls that play the user's mouse and keyboard on it."""

import os
import subprocess
import time

import test_locale

from . import processes

SCREEN = (1280, 800)


class XServer:
    """Xvfb on a display it picks itself among the free ones (it checks /tmp/.X<N>-lock)."""

    def __init__(self, size=SCREEN):
        read_end, write_end = os.pipe()
        self.process = processes.start(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{size[0]}x{size[1]}x24", "-dpi", "96", "-noreset", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            processes.end(self.process)
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.size = size

    def env(self):
        return {"DISPLAY": self.display}

    def stop(self):
        processes.end(self.process)


class Desktop:
    """The mouse, the keyboard and the windows of one X server, through xdotool."""

    def __init__(self, server):
        # The user's desktop language, not the developer's.
        self.env = test_locale.environment(dict(os.environ, **server.env()))

    def xdotool(self, *arguments):
        done = subprocess.run(["xdotool", *map(str, arguments)], env=self.env,
                              capture_output=True, text=True, timeout=20)
        return done.stdout

    def pointer(self):
        fields = dict(item.split(":") for item in self.xdotool("getmouselocation").split()
                      if ":" in item)
        return int(fields["x"]), int(fields["y"])

    def move(self, x, y):
        # --sync waits for a motion event, and there is none when the pointer is already there.
        if self.pointer() != (x, y):
            self.xdotool("mousemove", "--sync", x, y)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)

    def press(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("mousedown", button)

    def release(self, button=1):
        self.xdotool("mouseup", button)

    def drag(self, start, stops, button=1):
        """Presses at start, moves through every stop, releases at the last one."""
        self.press(*start, button=button)
        for stop in stops:
            time.sleep(0.05)
            self.move(*stop)
        time.sleep(0.05)
        self.release(button)

    def type_text(self, text):
        self.xdotool("type", "--delay", "10", text)

    def key(self, name):
        self.xdotool("key", name)

    def focus(self, window):
        """Gives window the keyboard focus and waits until the server says it has it: keys typed
        before that go to whichever window had it, and are lost for this one."""
        self.xdotool("windowfocus", "--sync", window)

    def focused(self):
        return int(self.xdotool("getwindowfocus", "-f").strip())

    def windows_named(self, pattern):
        return [int(w) for w in self.xdotool("search", "--name", pattern).split()]

    def visible_windows_of(self, pid):
        return {int(w) for w in self.xdotool("search", "--onlyvisible", "--pid", pid).split()}

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        shell = dict(line.split("=", 1) for line in
                     self.xdotool("getwindowgeometry", "--shell", window).split())
        return tuple(int(shell[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
