"""Reading the skin's 24-bit bottom-up BMP files, to know what a bare part looks like."""

import struct


def read(path):
    """(width, height, pixel(x, y) -> (r, g, b)) of an uncompressed 24-bit BMP."""
    with open(path, "rb") as bmp:
        data = bmp.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) // 4 * 4

    def pixel(x, y):
        at = offset + (height - 1 - y) * stride + 3 * x
        b, g, r = data[at:at + 3]
        return r, g, b

    return width, height, pixel
