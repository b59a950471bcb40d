"""The exit glyph: the current module's release message, then the toolbar ends."""

from .. import places, user
from ..registry import case
from ..verdict import check, wait_until

# (what was opened, file, tag of the module released)
EXITS = [("nothing opened", None, "Kvo"), ("a model open", "ship.x", "Zyn")]


@case("exit_releases_current_module")
def exit_releases_current_module(world):
    for what, name, tag in EXITS:
        session = world.session(settings={"VELMO_SIM_POSITION_MS": "0"})
        session.start_toolbar()
        session.wait_event("Kvo", "start")
        if name:
            path = session.media(name)
            user.open_file(session, path)
            session.wait_event(tag, "took", f"{tag}.File.Open:{path};")
        mark = len(session.events())
        session.click(places.lbExit)
        wait_until(session.toolbar_ended, f"{what}: the toolbar to end")
        check(session.toolbar.returncode == 0,
              f"{what}: the toolbar ended with status {session.toolbar.returncode}")
        release = f"{tag}.Window.Free:"

        def taken():
            return (tag, "took", release) in session.events()[mark:]
        # The module may have taken the message already; otherwise it waits in the slot.
        wait_until(lambda: taken() or session.slot() == release,
                   f"{what}: '{release}' in the slot or taken by {tag}", timeout=3)
        if taken():
            session.wait_event(tag, "exit", after=mark)
        world.finish(session)
