"""The real media player module in place of module-sim: a generated clip plays and the seek
thumb follows it."""

import os
import time

from .. import clips, looks, places, user
from ..registry import CaseSkipped, case
from ..verdict import check, wait_until


@case("real_player_moves_seek_thumb")
def real_player_moves_seek_thumb(world):
    player = os.path.join(world.build, "viewers", "kvo", "kvo-player")
    if not os.path.exists(player):
        raise CaseSkipped("kvo-player is not built")
    # Null outputs: the player needs neither a display of its own nor a sound server.
    session = world.session(kvo=player, settings={"VELMO_KVO_TEST_OUTPUTS": "null"})
    clip = clips.make_clip(session.path("clip.avi"))
    session.start_toolbar()
    user.open_file(session, clip)
    wait_until(lambda: (looks.seek_thumb_left(session.shot()) or 0) > places.SEEK_MIN,
               "the clip's position to move the seek thumb", timeout=20)
    first = looks.seek_thumb_left(session.shot())
    time.sleep(0.8)
    second = looks.seek_thumb_left(session.shot())
    check(second is not None and second > first,
          f"the seek thumb did not follow the clip: {first}, then {second}")
