"""Screenshots of the whole X screen and the pixel questions the cases ask of them."""

import subprocess

IMPORT = "/usr/bin/import"  # ImageMagick's, by its full path: another may come first on PATH


class Shot:
    """One screenshot: RGB pixels in screen coordinates, optionally seen from a window's
    top-left corner (origin) so that places read as the toolbar's own pixels."""

    def __init__(self, width, height, rgb, origin=(0, 0)):
        self.width, self.height, self.rgb, self.origin = width, height, rgb, origin

    def at(self, origin):
        return Shot(self.width, self.height, self.rgb, origin)

    def pixel(self, x, y):
        x, y = x + self.origin[0], y + self.origin[1]
        if not (0 <= x < self.width and 0 <= y < self.height):
            return (0, 0, 0)
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def pixels(self, rect):
        left, top, width, height = rect
        for y in range(top, top + height):
            for x in range(left, left + width):
                yield x, y, self.pixel(x, y)

    def count(self, rect, test):
        return sum(1 for _, _, rgb in self.pixels(rect) if test(rgb))

    def save(self, path):
        with open(path, "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (self.width, self.height))
            out.write(self.rgb)


def take(env):
    """The root window as the X server shows it now."""
    data = subprocess.run([IMPORT, "-window", "root", "-depth", "8", "ppm:-"], env=env, check=True,
                          capture_output=True, timeout=30).stdout
    return _parse_ppm(data)


def _parse_ppm(data):
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or maxval != 255:
        raise ValueError("not an 8-bit binary PPM")
    at += 1  # the single blank after maxval
    return Shot(width, height, data[at:at + 3 * width * height])


# Colour tests on one (r, g, b) pixel.
def is_black(rgb):
    return rgb == (0, 0, 0)


def is_white(rgb):
    return min(rgb) >= 235


def is_red(rgb):
    r, g, b = rgb
    return r >= 200 and g <= 60 and b <= 60


def is_green(rgb):
    r, g, b = rgb
    return g >= 100 and g >= r + 40 and g >= b + 40
