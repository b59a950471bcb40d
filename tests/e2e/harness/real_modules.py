"""The real player and 3D module of the built tree in place of module-sim, and a session that
drives them under a window manager."""

import os
import shutil

from .registry import CaseSkipped
from .sound import SoundServer

def real_module_paths(world):
    """The built player and 3D module; the case is skipped where they are not built."""
    kvo = os.path.join(world.build, "viewers", "kvo", "kvo-player")
    hux = os.path.join(world.build, "viewers", "hux", "hux-viewer")
    if not (os.path.exists(kvo) and os.path.exists(hux)):
        raise CaseSkipped("the real modules are not built")
    return kvo, hux


def real_modules_session(world, desktop=None, sound=False):
    """A session of the real modules under openbox with the toolbar started; with sound, its
    modules play into a sound server of their own."""
    kvo, hux = real_module_paths(world)
    if sound and shutil.which("pulseaudio") is None:
        raise CaseSkipped("pulseaudio is not installed")
    session = world.session(desktop=desktop, kvo=kvo, hux=hux, settings={"LP_NUM_THREADS": "2"})
    if sound:
        session.env["PULSE_SERVER"] = SoundServer(session).address
    session.start_window_manager()
    session.start_toolbar()
    return session
