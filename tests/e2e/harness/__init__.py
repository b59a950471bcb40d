"""Support for driving the built toolbar under a real X server."""
