"""A private pulseaudio for one case: a null sink on its own socket, ended with the case, and
what pactl reads back from it (the playing streams and the connected clients)."""

import os
import re
import subprocess

from . import processes
from .verdict import wait_until

_CHANNEL = re.compile(r"([a-z0-9-]+): (\d+) /")
_PROPERTY = re.compile(r'^\s+([\w.-]+) = "(.*)"$')


def pulse(channel):
    """A 16-bit wave channel in pulse units: proportional, 65536 for 0xFFFF."""
    return round(channel * 65536 / 65535)


def stereo(word):
    return {"front-left": pulse(word & 0xFFFF), "front-right": pulse(word >> 16)}


class SoundServer:
    def __init__(self, session):
        # The socket's path must stay short: a Unix socket address holds about 100 bytes.
        self.folder = session.path("pulse")
        os.makedirs(self.folder, mode=0o700)
        self.address = "unix:" + os.path.join(self.folder, "native")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.folder, HOME=self.folder,
                        XDG_CONFIG_HOME=os.path.join(self.folder, "config"),
                        PULSE_SERVER=self.address)
        with open(session.path("pulseaudio.log"), "ab") as log:
            server = processes.start(
                ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                 "--use-pid-file=no", "--disable-shm=yes", "--system=no",
                 "--high-priority=no", "--realtime=no", "--log-target=stderr",
                 "-L", "module-null-sink",
                 "-L", "module-native-protocol-unix auth-anonymous=1 socket=" +
                 os.path.join(self.folder, "native")],
                env=self.env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        session.helpers.append(server)
        wait_until(lambda: self.pactl("info") is not None, "the sound server to answer")

    def pactl(self, *arguments):
        done = subprocess.run(["pactl", *arguments], env=self.env, capture_output=True,
                              text=True, timeout=20, stdin=subprocess.DEVNULL)
        return done.stdout if done.returncode == 0 else None

    def _blocks(self, kind, heading):
        listing = self.pactl("list", kind) or ""
        return [block for block in listing.split(heading)[1:]]

    def streams(self):
        """Each playing stream as (its properties, its channel volumes)."""
        found = []
        for block in self._blocks("sink-inputs", "Sink Input #"):
            properties, volumes = {}, {}
            for line in block.splitlines():
                if line.strip().startswith("Volume:") and not volumes:
                    volumes = {name: int(value) for name, value in _CHANNEL.findall(line)}
                match = _PROPERTY.match(line)
                if match:
                    properties[match.group(1)] = match.group(2)
            found.append((properties, volumes))
        return found

    def volumes_of(self, test):
        """The channel volumes of the one stream whose properties pass test, or None."""
        matching = [volumes for properties, volumes in self.streams() if test(properties)]
        return matching[0] if len(matching) == 1 else None

    def client_names(self):
        names = []
        for block in self._blocks("clients", "Client #"):
            for line in block.splitlines():
                match = _PROPERTY.match(line)
                if match and match.group(1) == "application.name":
                    names.append(match.group(2))
        return names
