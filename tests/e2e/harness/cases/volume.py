"""The volume wedge and mute with the real media player playing through a private sound server:
they reach the player's own stream and no other program's, and the toolbar reaches the server
only once the volume is first used."""

import os
import shutil
import subprocess

from .. import places
from ..registry import CaseSkipped, case
from ..sound import SoundServer, stereo
from ..user import open_file
from ..verdict import check, wait_until

OTHER_VOLUME = 20000


def ours(properties):
    return properties.get("velmo.module") == "1"


def theirs(properties):
    return properties.get("media.name") == "theirs"


@case("volume_reaches_only_the_players_stream")
def volume_reaches_only_the_players_stream(world):
    player = os.path.join(world.build, "viewers", "kvo", "kvo-player")
    if not os.path.exists(player):
        raise CaseSkipped("kvo-player is not built")
    for tool in ("ffmpeg", "pulseaudio", "pacat"):
        if shutil.which(tool) is None:
            raise CaseSkipped(tool + " is not installed")
    # No window of the player's own; its sound goes to the sound server.
    session = world.session(kvo=player, settings={"VELMO_KVO_TEST_OUTPUTS": "null,pulse"})
    sound = SoundServer(session)
    session.env["PULSE_SERVER"] = sound.address
    tone = session.path("tone.wav")
    # Two channels, so that left and right can be told apart.
    subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i", "sine=duration=60",
                    "-ac", "2", tone], check=True, timeout=60, stdin=subprocess.DEVNULL)
    session.start_helper(["pacat", "--raw", "--stream-name=theirs",
                          f"--volume={OTHER_VOLUME}", "/dev/zero"])
    wait_until(lambda: sound.volumes_of(theirs), "the other program's stream")
    untouched = {"front-left": OTHER_VOLUME, "front-right": OTHER_VOLUME}

    session.start_toolbar()
    open_file(session, tone)
    wait_until(lambda: sound.volumes_of(ours), "the player's stream", timeout=20)
    check("Velmo" not in sound.client_names(),
          "the toolbar reached the sound server before the volume was used")

    # Merely hovering the thumb at its start place sets the volume from its left edge, 140.
    session.desktop.move(*session.at(*places.centre(places.VOLUME_THUMB)))
    wait_until(lambda: sound.volumes_of(ours) == stereo(0x7ED17ECF),
               "the player's stream to take the thumb's volume")
    check(sound.volumes_of(theirs) == untouched, "the other program's volume changed")

    session.click(places.lbVolume)
    wait_until(lambda: sound.volumes_of(ours) == stereo(0), "mute to silence the player")
    check(sound.volumes_of(theirs) == untouched, "mute changed the other program's volume")
    session.click(places.lbVolume)
    wait_until(lambda: sound.volumes_of(ours) == stereo(0x7ED17ECF),
               "unmute to give the player the thumb's volume again")
    check(sound.volumes_of(theirs) == untouched, "unmute changed the other program's volume")
