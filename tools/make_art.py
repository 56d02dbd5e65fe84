#!/usr/bin/env python3
"""make_art.py OUTDIR: writes the program's pictures, the same bytes on every run.

zelvaro.ico  a pale hand with a faint cyan tint and a thin dark outline,
             pointing up and to the left: 32 pixels in 256 colours with a
             transparency mask, and 16, 20, 24, 40, 48, 64 and 256 pixels as
             PNG in the same colours.
banner.bmp   423 x 62, 24-bit greys: a dark vertical gradient crossed by faint
             streaks of brushed light that rise gently from left to right. The
             program draws this banner itself, at every scale, with the same
             generator (window/banner_art.cpp); this copy is for looking at.
"""

import math
import os
import struct
import sys
import zlib


class ArtRandom:
    """SplitMix64: a small generator that C++ repeats to the bit."""

    MASK = (1 << 64) - 1

    def __init__(self, seed):
        self.state = seed & self.MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & self.MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & self.MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & self.MASK
        return z ^ (z >> 31)

    def random(self):
        return (self.next() >> 11) * 2.0 ** -53

    def uniform(self, low, high):
        return low + (high - low) * self.random()

# ---------------------------------------------------------------- banner

BANNER_W, BANNER_H = 423, 62
TOP_GREY, BOTTOM_GREY, STREAK_GREY = 51, 5, 67
# Streaks run along lines y = c - SLOPE * x, rising gently to the right.
SLOPE = 0.075


def smooth_noise(rng, length, step):
    """A 1-D random function, linearly interpolated between knots `step` apart."""
    knots = [rng.random() for _ in range(int(length / step) + 3)]
    per_step = 1 / step

    def at(t):
        t = max(0.0, t) * per_step
        i = min(int(t), len(knots) - 2)
        f = t - i
        return knots[i] * (1 - f) + knots[i + 1] * f

    return at


def banner_pixels():
    rng = ArtRandom(1505)
    span = BANNER_H + SLOPE * BANNER_W
    # A few broad soft streaks and many fine brush lines, all following the slope.
    broad = [(rng.uniform(0, span), 1 / rng.uniform(2.5, 6.0), rng.uniform(5, 11)) for _ in range(5)]
    fine = smooth_noise(rng, span + 2, 0.7)
    along = smooth_noise(rng, BANNER_W + 2, 37.0)
    rows = []
    # Written as window/banner_art.cpp writes it, operation for operation, so that
    # both round alike.
    for y in range(BANNER_H):
        down = y / (BANNER_H - 1)
        base = TOP_GREY + (BOTTOM_GREY - TOP_GREY) * down
        row = []
        for x in range(BANNER_W):
            u = y + SLOPE * x
            light = 0.0
            for centre, per_width, amp in broad:
                d = (u - centre) * per_width
                light += amp * math.exp(-(d * d))
            # Light fades in and out along each streak, as on brushed metal.
            light *= 0.45 + 0.55 * along(x)
            f = fine(u)
            light += 3.0 * f * f * f
            # Streaks brighten the dark ground less towards the bottom.
            light *= 1.0 - 0.45 * down
            row.append(int(round(min(STREAK_GREY, base + light))))
        rows.append(row)
    return rows


def write_bmp24(path, rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for g in row:
            line += bytes((g, g, g))
        line += bytes(stride - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


# ---------------------------------------------------------------- icon

ICON = 32  # the size the hand is drawn for; other sizes scale it
ICON_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
# Stored PNG-compressed, as Windows reads them at any size since Vista. The
# 32-pixel image, the one older readers take, stays a plain bitmap.
PNG_SIZES = (16, 20, 24, 40, 48, 64, 256)
ANGLE = math.radians(30)  # the upright hand turned this far anticlockwise
OUTLINE = (28, 40, 48)
HIGHLIGHT = (250, 255, 255)
SHADE = (186, 222, 230)
RAMP = 200  # palette entries 2 .. RAMP + 1 hold the pale tones


def capsule(ax, ay, bx, by, r):
    def sdf(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r

    return sdf


def rounded_box(cx, cy, hw, hh, r):
    def sdf(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r

    return sdf


# The upright hand, y up, in pixels about the icon's centre; drawn back to
# front so that each part's outline shows where it lies over the one before.
HAND_PARTS = [
    rounded_box(2.2, -10.6, 4.6, 2.6, 1.2),  # wrist
    rounded_box(2.0, -3.6, 6.4, 5.6, 3.2),  # palm
    capsule(7.6, -0.4, 7.6, -3.2, 1.8),  # little finger, curled
    capsule(4.2, 0.8, 4.2, -2.6, 2.0),  # ring finger, curled
    capsule(0.7, 1.6, 0.7, -2.2, 2.1),  # middle finger, curled
    capsule(-3.8, -4.6, -7.0, 0.6, 2.1),  # thumb
    capsule(-2.9, 0.0, -2.9, 12.4, 2.3),  # index finger
]


def hand_point(px, py, size):
    """Icon pixel coordinates (y down) to the upright hand's frame."""
    k = ICON / size
    x, y = (px - size / 2) * k, (size / 2 - py) * k
    c, s = math.cos(ANGLE), math.sin(ANGLE)
    # Turn back by the hand's angle, with a nudge to centre the turned hand.
    x, y = x + 0.5, y + 0.3
    return x * c + y * s, -x * s + y * c


def outline_width(size):
    """The outline in the hand's units: 0.75 at 32 pixels, finer when small, bolder when large."""
    if size < 24:
        return 0.0  # too few pixels for the fingers' own lines: only the rim
    return 0.75 * (ICON / size) ** 0.5


def sample_look(x, y, outline):
    """The topmost part's look at a point of the upright hand, or None outside."""
    look = None
    for sdf in HAND_PARTS:
        d = sdf(x, y)
        if d > 0:
            continue
        if d > -outline:
            look = "outline"
        else:
            # Darker near a part's rim, lighter towards the upper left.
            rim = 0.35 + 0.65 * min(1.0, -d / 2.2)
            light = 0.85 + 0.15 * (y - x + 20) / 40
            look = min(1.0, rim * light)
    return look


def icon_pixels(size):
    """Per pixel: None (transparent), 'outline', or a tone from 0 (shade) to 1 (light)."""
    n = 4 if size <= 64 else 2  # samples a side; large pixels are small in the hand
    outline = outline_width(size)
    cells = []
    for py in range(size):
        row = []
        for px in range(size):
            votes = {}
            for sy in range(n):
                for sx in range(n):
                    x, y = hand_point(px + (sx + 0.5) / n, py + (sy + 0.5) / n, size)
                    look = sample_look(x, y, outline)
                    key = look if look == "outline" or look is None else "fill"
                    votes.setdefault(key, []).append(look)
            inside = len(votes.get("outline", [])) + len(votes.get("fill", []))
            if inside * 2 < n * n:
                row.append(None)
            elif len(votes.get("outline", [])) * 3 >= inside:
                row.append("outline")
            else:
                tones = votes["fill"]
                row.append(sum(tones) / len(tones))
        cells.append(row)
    # The rim of the whole shape is always outlined, so the hand stands out on
    # a light background as well as a dark one.
    for py in range(size):
        for px in range(size):
            if cells[py][px] is None or cells[py][px] == "outline":
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                qx, qy = px + dx, py + dy
                if not (0 <= qx < size and 0 <= qy < size) or cells[qy][qx] is None:
                    cells[py][px] = "edge"
                    break
    return [["outline" if c == "edge" else c for c in row] for row in cells]


def palette():
    colours = [(0, 0, 0), OUTLINE]
    for i in range(RAMP):
        t = i / (RAMP - 1)
        colours.append(tuple(int(round(s + (h - s) * t)) for s, h in zip(SHADE, HIGHLIGHT)))
    colours += [(0, 0, 0)] * (256 - len(colours))
    return colours


def colour_index(c):
    if c is None:
        return 0  # black under the mask leaves the screen as it was
    if c == "outline":
        return 1
    return 2 + int(round(max(0.0, min(1.0, c)) * (RAMP - 1)))


def bmp_image(cells):
    """An icon image as Windows stores it: header, palette, colours, mask."""
    size = len(cells)
    xor = bytearray()
    mask = bytearray()
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(cells):  # bottom-up; every size here is a multiple of 4
        bits = 0
        for c in row:
            xor.append(colour_index(c))
            bits = (bits << 1) | (1 if c is None else 0)
        bits <<= mask_stride * 8 - size
        mask += bits.to_bytes(mask_stride, "big")
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette())
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, len(xor) + len(mask), 0, 0,
                       256, 0)
    return info + pal + xor + mask


def png_guess(kind, a, b, c):
    """PNG filter `kind`'s prediction of a byte from the byte to the left (a),
    above (b) and above-left (c)."""
    if kind == 1:
        return a
    if kind == 2:
        return b
    if kind == 3:
        return (a + b) // 2
    if kind == 4:  # Paeth: whichever of a, b, c is nearest a + b - c
        p = a + b - c
        return min((abs(p - a), 0, a), (abs(p - b), 1, b), (abs(p - c), 2, c))[2]
    return 0


def png_filtered(kind, row, above):
    """One row under PNG filter `kind` (one byte a pixel): its bytes less the
    filter's prediction."""
    out = bytearray([kind])
    for x, value in enumerate(row):
        guess = png_guess(kind, row[x - 1] if x else 0, above[x], above[x - 1] if x else 0)
        out.append((value - guess) % 256)
    return bytes(out)


def png_pixels(rows):
    """The image data, compressed under whichever filter packs it smallest.
    The palette runs from dark to light, so neighbouring tones filter well."""
    best = None
    for kind in range(5):
        above = bytes(len(rows[0]))
        raw = bytearray()
        for row in rows:
            raw += png_filtered(kind, row, above)
            above = row
        packed = zlib.compress(bytes(raw), 9)
        if best is None or len(packed) < len(best):
            best = packed
    return best


def png_image(cells):
    """An 8-bit palette PNG of just the colours it uses, transparent first."""
    size = len(cells)
    indices = [[colour_index(c) for c in row] for row in cells]
    used = sorted({0} | {i for row in indices for i in row})
    slot = {index: n for n, index in enumerate(used)}
    rows = [bytes(slot[i] for i in row) for row in indices]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)
    colours = palette()
    plte = b"".join(bytes(colours[i]) for i in used)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", plte) +
            chunk(b"tRNS", b"\x00") + chunk(b"IDAT", png_pixels(rows)) +
            chunk(b"IEND", b""))


def write_ico(path, sizes):
    images = [png_image(icon_pixels(n)) if n in PNG_SIZES else bmp_image(icon_pixels(n))
              for n in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for n, image in zip(sizes, images):
        # 0 stands for 256 in the entry's one-byte sizes.
        entries += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 8, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(directory + entries + b"".join(images))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_art.py OUTDIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_bmp24(os.path.join(out, "banner.bmp"), banner_pixels())
    write_ico(os.path.join(out, "zelvaro.ico"), ICON_SIZES)


if __name__ == "__main__":
    main()
