#!/usr/bin/env python3
"""Draws the program's own pictures into assets/: the icon p32x6x3b.ico (a white "%" on a green
rounded square, 32x32 and 16x16, 32-bit with alpha) and the toolbar pictures first.bmp (an
eraser, for clearing) and next.bmp (an arrow, for computing), 24-bit BMPs of the toolbar's
35x21 image box. Standard library only; the output is the same on every run.

Usage: python3 scripts/make_assets.py [output folder, default: assets/ beside this script]
"""

import math
import os
import struct
import sys

# The toolbar makes the colour of a picture's top-left pixel transparent. Magenta occurs nowhere
# else in the pictures, and if transparency were ever lost it would show at once.
KEY = (255, 0, 255)
IMAGE_BOX = (35, 21)


# ---- Writers -------------------------------------------------------------------------------

def bmp24(width, height, pixel):
    """A Windows BMP, 24 bits, bottom-up rows padded to 4 bytes; pixel(x, y) gives (r, g, b)."""
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        rows += row + bytes(stride - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    return header + info + bytes(rows)


def icon_image(size, pixel):
    """One icon image: header (height doubled for the mask), BGRA rows, then the 1-bit AND mask."""
    colours = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(size)):
        bits = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = pixel(x, y)
            colours += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
    return info + bytes(colours) + bytes(mask)


def ico(images):
    """An .ico file from (size, image bytes) pairs."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


# ---- Shapes, in coordinates of the picture ---------------------------------------------------

def in_rounded_square(x, y, inset, radius):
    lo, hi = inset + radius, 1 - inset - radius
    dx = max(lo - x, 0, x - hi)
    dy = max(lo - y, 0, y - hi)
    return x >= inset and x <= 1 - inset and y >= inset and y <= 1 - inset and dx * dx + dy * dy <= radius * radius


def near_segment(x, y, a, b, half_width):
    (ax, ay), (bx, by) = a, b
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - ax - t * vx, y - ay - t * vy) <= half_width


def in_percent(x, y, small):
    """The "%": two rings (dots at 16 px, where a ring would blur) and a slanted bar."""
    bar = near_segment(x, y, (0.70, 0.22), (0.30, 0.78), 0.07 if small else 0.055)
    if small:
        return bar or any(math.hypot(x - cx, y - cy) <= 0.11 for cx, cy in ((0.27, 0.28), (0.73, 0.72)))
    for cx, cy in ((0.32, 0.31), (0.68, 0.69)):
        d = math.hypot(x - cx, y - cy)
        if 0.055 <= d <= 0.135:
            return True
    return bar


def icon_pixel(size):
    background = (30, 128, 84)  # a calm green: money, not alarm
    samples = 4  # per axis, for smooth edges

    def pixel(px, py):
        square = glyph = 0
        for sy in range(samples):
            for sx in range(samples):
                x = (px + (sx + 0.5) / samples) / size
                y = (py + (sy + 0.5) / samples) / size
                if in_rounded_square(x, y, 0.03, 0.2):
                    square += 1
                    if in_percent(x, y, size <= 16):
                        glyph += 1
        if square == 0:
            return (0, 0, 0, 0)
        white = glyph / square
        colour = tuple(round(c + (255 - c) * white) for c in background)
        return colour + (round(255 * square / samples**2),)

    return pixel


# ---- Toolbar pictures: hard edges only, so that no pixel blends with the key colour ----------

def outlined(inside, fill, outline):
    """Pixels of the shape that touch the outside get the outline colour."""
    width, height = IMAGE_BOX

    def pixel(x, y):
        colour = inside(x, y)
        if colour is None:
            return KEY
        for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
            if not (0 <= nx < width and 0 <= ny < height) or inside(nx, ny) is None:
                return outline
        return fill(x, y, colour)

    return pixel


def eraser():
    # A block tilted by 30 degrees: a red sleeve and a light rubber end, rubbing a grey trace.
    cx, cy, half_length, half_thickness = 18.0, 9.0, 10.0, 4.2
    angle = math.radians(-30)
    cos, sin = math.cos(angle), math.sin(angle)

    def inside(x, y):
        dx, dy = x + 0.5 - cx, y + 0.5 - cy
        along, across = dx * cos + dy * sin, -dx * sin + dy * cos
        if abs(along) <= half_length and abs(across) <= half_thickness:
            return "sleeve" if along > -3.0 else "rubber"
        return None

    colours = {"sleeve": (196, 40, 40), "rubber": (236, 236, 246)}
    body = outlined(inside, lambda x, y, part: colours[part], (52, 52, 60))

    def pixel(x, y):
        if inside(x, y) is None and y == 19 and 4 <= x <= 24:
            return (128, 128, 136)
        return body(x, y)

    return pixel


def arrow():
    # A plain arrow to the right: "go on, work it out".
    def inside(x, y):
        if 4 <= x <= 19 and 7 <= y <= 13:
            return "arrow"
        if 19 <= x <= 30 and abs(y - 10) <= (30 - x) * 0.85:
            return "arrow"
        return None

    return outlined(inside, lambda x, y, _: (44, 150, 70), (16, 84, 36))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    os.makedirs(folder, exist_ok=True)
    width, height = IMAGE_BOX
    files = {
        "p32x6x3b.ico": ico([(size, icon_image(size, icon_pixel(size))) for size in (32, 16)]),
        "first.bmp": bmp24(width, height, eraser()),
        "next.bmp": bmp24(width, height, arrow()),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        print(f"{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
