"""The single-instance service against a hostile machine: runtime folders that another user
made or could change, things in the lock's and the socket's places, and peers on the socket that
stay silent, flood it, send an endless line or open connections by the thousand. In each the
toolbar starts, no file reaches a socket of another user, and a later `velmo FILE` hands its
file to the running toolbar."""

import fcntl
import os
import pwd
import resource
import socket
import threading
import time

from ..registry import case
from ..verdict import check
from .one_toolbar import one_toolbar_window, start_again

NOBODY = pwd.getpwnam("nobody")
SOCKET, LOCK = "velmo-toolbar", "velmo-toolbar.lock"


class Squatter:
    """Another user's lock and listening socket in folder, as a toolbar of theirs would hold
    them; it records every connection it gets."""

    def __init__(self, folder):
        os.makedirs(folder, exist_ok=True)
        self.lock = open(os.path.join(folder, LOCK), "w")
        fcntl.flock(self.lock, fcntl.LOCK_EX)
        os.chown(self.lock.name, NOBODY.pw_uid, NOBODY.pw_gid)
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        path = os.path.join(folder, SOCKET)
        self.server.bind(path)
        os.chown(path, NOBODY.pw_uid, NOBODY.pw_gid)
        self.server.listen(64)
        self.server.setblocking(False)

    def connections(self):
        count = 0
        while True:
            try:
                peer, _ = self.server.accept()
            except BlockingIOError:
                return count
            peer.close()
            count += 1

    def close(self):
        self.server.close()
        self.lock.close()


def foreign(folder):
    """A private folder of the user nobody's."""
    os.makedirs(folder, mode=0o700)
    os.chown(folder, NOBODY.pw_uid, NOBODY.pw_gid)
    return folder


def unset_with_a_foreign_temp_runtime(session):
    # Qt's own fallback for an unset XDG_RUNTIME_DIR, and the temporary folder under it.
    temp = os.path.join(session.root, "tmp")
    os.makedirs(temp, mode=0o1777)
    os.chmod(temp, 0o1777)
    session.env.pop("XDG_RUNTIME_DIR")
    session.env["TMPDIR"] = temp
    user = pwd.getpwuid(os.geteuid()).pw_name
    return [Squatter(foreign(os.path.join(temp, "runtime-" + user))), Squatter(temp)]


def open_to_others(session):
    folder = session.env["XDG_RUNTIME_DIR"]
    os.chmod(folder, 0o777)
    return [Squatter(folder)]


def a_link(session):
    target = foreign(os.path.join(session.root, "theirs"))
    link = os.path.join(session.root, "runtime-link")
    os.symlink(target, link)
    session.env["XDG_RUNTIME_DIR"] = link
    return [Squatter(target)]


def a_folder_at(name):
    def make(session):
        os.makedirs(os.path.join(session.env["XDG_RUNTIME_DIR"], name, "inside"))
        return []
    return make


FOLDERS = {
    "unset_with_a_foreign_runtime_folder": (unset_with_a_foreign_temp_runtime, False),
    "runtime_folder_open_to_others": (open_to_others, True),
    "runtime_folder_a_link": (a_link, True),
    "folder_at_the_lock_path": (a_folder_at(LOCK), True),
    "folder_at_the_socket_path": (a_folder_at(SOCKET), True),
}


def hands_over(session, name):
    path = session.media(name)
    start_again(session, [path])
    session.wait_event("Kvo", "took", f"Kvo.File.Open:{path};")


def register_folder_case(name, make, told):
    @case("session_" + name)
    def run(world):
        session = world.session()
        session.env["XDG_CACHE_HOME"] = os.path.join(session.root, "cache")
        squatters = make(session)
        try:
            session.start_toolbar()
            session.wait_event("Kvo", "start")
            hands_over(session, "clip.avi")
            hands_over(session, "song.mp3")
            check(session.toolbar.poll() is None, "the first toolbar runs on")
            one_toolbar_window(session)
            for squatter in squatters:
                got = squatter.connections()
                check(got == 0, f"another user's socket got {got} connections")
            with open(session.path("velmo.log"), encoding="utf-8", errors="replace") as log:
                notes = [line for line in log if line.startswith("velmo: ")]
            check(len(notes) == (1 if told else 0), f"the toolbar's notes: {notes}")
        finally:
            for squatter in squatters:
                squatter.close()


for folder_case, (maker, noted) in FOLDERS.items():
    register_folder_case(folder_case, maker, noted)


def connect(session, timeout=5.0):
    peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    peer.settimeout(timeout)
    peer.connect(os.path.join(session.env["XDG_RUNTIME_DIR"], SOCKET))
    return peer


def silent(session, stop, problems):
    peers = [connect(session) for _ in range(40)]
    # The toolbar closes each one it does not serve at once, and the others after a short time.
    for peer in peers:
        peer.settimeout(10.0)
        try:
            if peer.recv(16) != b"":
                problems.append("a silent peer got an answer")
        except socket.timeout:
            problems.append("a silent peer was kept open")
        except OSError:
            pass  # reset by the toolbar
    stop.wait()
    for peer in peers:
        peer.close()


def flooding(session, stop, problems):
    peer = connect(session)
    try:
        while not stop.is_set():
            peer.sendall(b"x" * 4096)
    except OSError:
        pass  # the toolbar closed it
    else:
        problems.append("the toolbar took an endless line")
    peer.close()


def over_long_line(session, stop, problems):
    # Cut at 64 KiB, the line would be a whole request for a file of its own.
    cut = session.path("")
    cut += "a" * (64 * 1024 - len("open\t") - len(cut) - len(".mp3")) + ".mp3"
    line = b"open\t" + cut.encode() + b"tail.mp3\nend\n"
    peer = connect(session)
    try:
        peer.sendall(line)
        if peer.recv(16) != b"":
            problems.append("the toolbar answered an over-long line")
    except OSError:
        pass  # the toolbar closed it
    peer.close()
    stop.wait()


def thousands(session, stop, problems):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, 4096)), hard))
    peers = []
    for _ in range(1100):
        try:
            peers.append(connect(session, timeout=1.0))
        except OSError:
            pass  # refused while the toolbar is full: it is still there for the next one
    stop.wait()
    for peer in peers:
        peer.close()


CLIENTS = {
    "silent": silent,
    "flooding": flooding,
    "over_long_line": over_long_line,
    "a_thousand_and_a_hundred_connections": thousands,
}


def register_client_case(name, client):
    @case("session_client_" + name)
    def run(world):
        session = world.session()
        session.start_toolbar()
        session.wait_event("Kvo", "start")
        stop, problems = threading.Event(), []
        worker = threading.Thread(target=client, args=(session, stop, problems), daemon=True)
        worker.start()
        try:
            time.sleep(1.0)
            hands_over(session, "clip.avi")
        finally:
            stop.set()
            worker.join(timeout=30)
        hands_over(session, "song.mp3")
        check(session.toolbar.poll() is None, "the first toolbar runs on")
        check(not problems, "; ".join(problems))
        opened = [e[2] for e in session.events() if e[1] == "took" and "aaaa" in e[2]]
        check(not opened, f"a cut line was taken for a request: {opened}")
        one_toolbar_window(session)


for client_case, behaviour in CLIENTS.items():
    register_client_case(client_case, behaviour)


@case("session_listens_again_after_running_out_of_descriptors")
def listens_again_after_running_out_of_descriptors(world):
    """Qt closes the server when an accept fails; the toolbar listens again."""
    session = world.session()
    session.start_toolbar()
    session.wait_event("Kvo", "start")
    pid = session.toolbar.pid
    limits = resource.prlimit(pid, resource.RLIMIT_NOFILE)
    peers = []
    try:
        # No descriptor left for the next connection: the socket's accept fails.
        held = len(os.listdir(f"/proc/{pid}/fd"))
        resource.prlimit(pid, resource.RLIMIT_NOFILE, (held, limits[1]))
        for _ in range(4):
            try:
                peers.append(connect(session, timeout=1.0))
            except OSError:
                pass
        time.sleep(0.5)
    finally:
        resource.prlimit(pid, resource.RLIMIT_NOFILE, limits)
        for peer in peers:
            peer.close()
    hands_over(session, "clip.avi")
    check(session.toolbar.poll() is None, "the first toolbar runs on")
    one_toolbar_window(session)
