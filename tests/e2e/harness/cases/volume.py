"""The volume wedge and mute with the real media player playing through a private sound server:
they reach the player's own stream and no other program's; the idle toolbar does not reach the
server, and the player's stream has the thumb's volume from the moment its file reports a
length."""

import os
import shutil
import subprocess
import time

from .. import places
from ..registry import CaseSkipped, case
from ..sound import SoundServer, stereo
from ..user import open_file
from ..verdict import check, wait_until

OTHER_VOLUME = 20000
# The volume word of the thumb's left edge 144, one step up from its start at 140: each channel
# 1000 x 144 - 107537, the right one two higher.
LOUDER = (36465 << 16) | 36463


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
    time.sleep(1)
    check("Velmo" not in sound.client_names(),
          "the idle toolbar reached the sound server")
    open_file(session, tone)
    # Untouched, the thumb stands at 140: the stream plays at that, not at the server's 100 %.
    wait_until(lambda: sound.volumes_of(ours) == stereo(0x7ED17ECF),
               "the player's stream to take the thumb's volume", timeout=20)
    check(sound.volumes_of(theirs) == untouched, "the other program's volume changed")

    # One step up (4 pixels) is louder, as the thumb shows.
    session.desktop.focus(session.window)
    session.desktop.key("Up")
    wait_until(lambda: sound.volumes_of(ours) == stereo(LOUDER),
               "one step up to make the player's stream louder")
    check(sound.volumes_of(ours)["front-left"] > stereo(0x7ED17ECF)["front-left"],
          "one step up made the player quieter")

    session.click(places.lbVolume)
    wait_until(lambda: sound.volumes_of(ours) == stereo(0), "mute to silence the player")
    check(sound.volumes_of(theirs) == untouched, "mute changed the other program's volume")
    # Muted, the next file's stream starts silent.
    open_file(session, tone)
    wait_until(lambda: sound.volumes_of(ours) == stereo(0), "the next stream to start silent",
               timeout=20)
    session.click(places.lbVolume)
    wait_until(lambda: sound.volumes_of(ours) == stereo(LOUDER),
               "unmute to give the player the thumb's volume again")
    check(sound.volumes_of(theirs) == untouched, "unmute changed the other program's volume")
