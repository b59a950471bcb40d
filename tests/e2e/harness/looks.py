"""What the toolbar shows in a screenshot: the seek thumb's place and the glyphs' states."""

import functools
import os

from . import bitmap, places, screen

SKIN = os.path.join(os.path.dirname(__file__), "..", "..", "..", "src", "skin")


def seek_thumb_left(shot):
    """The seek thumb's left edge, or None when it does not show."""
    left, top, width, height = places.SEEK_BAND
    columns = _green_columns(shot.pixel, range(left, left + width), range(top, top + height))
    return columns[0] - _thumb_art_offset() if columns else None


@functools.cache
def _thumb_art_offset():
    # The thumb's artwork may start with a column or two that are not green.
    width, height, pixel = bitmap.read(os.path.join(SKIN, "slider.bmp"))
    return _green_columns(pixel, range(width), range(height))[0]


def _green_columns(pixel, xs, ys):
    return [x for x in xs if sum(1 for y in ys if screen.is_green(pixel(x, y))) >= 5]


def thumb_left_for(position, length):
    """Where a position report puts the thumb's left edge."""
    return places.SEEK_MIN + round(position / length * 100 * 2.12)


def play_glyph(shot):
    """'pause' for the two bars, 'play' for the triangle, None when lbPlay shows neither in
    white (a disabled glyph is embossed in grey)."""
    white = [(x, y) for x, y, rgb in shot.pixels(places.lbPlay) if screen.is_white(rgb)]
    if len(white) < 20:
        return None
    top, bottom = min(y for _, y in white), max(y for _, y in white)
    middle = (top + bottom) // 2
    row = sorted(x for x, y in white if y == middle)
    runs = 1 + sum(1 for a, b in zip(row, row[1:]) if b - a > 1)
    return "pause" if runs == 2 else "play" if runs == 1 else None


def stop_glyph(shot):
    """'red', 'white' or None (disabled, embossed) for lbStop's square."""
    if shot.count(places.lbStop, screen.is_red) >= 20:
        return "red"
    if shot.count(places.lbStop, screen.is_white) >= 20:
        return "white"
    return None


def repeat_is_off(shot):
    """lbRepeat rests in clOlive while repeat is off."""
    return shot.count(places.lbRepeat, lambda rgb: abs(rgb[0] - 128) < 24 and
                      abs(rgb[1] - 128) < 24 and rgb[2] < 40) >= 10


def strip_art():
    """The bare 3D strip as it shows in the window: pixel(x, y) in window pixels."""
    width, height, pixel = bitmap.read(os.path.join(SKIN, "strip3d.bmp"))
    key = pixel(0, height - 1)
    left, top = places.STRIP_BITMAP_AT

    def art(x, y):
        inside = 0 <= x - left < width and 0 <= y - top < height
        rgb = pixel(x - left, y - top) if inside else key
        return (0, 0, 0) if rgb == key else rgb  # the key shows the black window beneath
    return art
