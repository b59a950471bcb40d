"""Every case of the suite; importing the package registers them in this order."""

from . import startup, playback, seek, scene, window, shutdown, player, lifecycle  # noqa: F401
