#!/usr/bin/env python3
"""make_art.py OUTDIR: writes the program's pictures, the same bytes on every run.

banner.bmp   423 x 62, 24-bit greys: a dark vertical gradient crossed by faint
             streaks of brushed light that rise gently from left to right.
zelvaro.ico  32 x 32, 256 colours with a transparency mask: a pale hand with a
             faint cyan tint and a thin dark outline, pointing up and to the left.
"""

import math
import os
import random
import struct
import sys

# ---------------------------------------------------------------- banner

BANNER_W, BANNER_H = 423, 62
TOP_GREY, BOTTOM_GREY, STREAK_GREY = 51, 5, 67
# Streaks run along lines y = c - SLOPE * x, rising gently to the right.
SLOPE = 0.075


def smooth_noise(rng, length, step):
    """A 1-D random function, linearly interpolated between knots `step` apart."""
    knots = [rng.random() for _ in range(int(length / step) + 3)]

    def at(t):
        t = max(0.0, t) / step
        i = int(t)
        f = t - i
        return knots[i] * (1 - f) + knots[i + 1] * f

    return at


def banner_pixels():
    rng = random.Random(1505)
    span = BANNER_H + SLOPE * BANNER_W
    # A few broad soft streaks and many fine brush lines, all following the slope.
    broad = [(rng.uniform(0, span), rng.uniform(2.5, 6.0), rng.uniform(5, 11)) for _ in range(5)]
    fine = smooth_noise(rng, span + 2, 0.7)
    along = smooth_noise(rng, BANNER_W + 2, 37.0)
    rows = []
    for y in range(BANNER_H):
        base = TOP_GREY + (BOTTOM_GREY - TOP_GREY) * y / (BANNER_H - 1)
        row = []
        for x in range(BANNER_W):
            u = y + SLOPE * x
            light = 0.0
            for centre, width, amp in broad:
                light += amp * math.exp(-((u - centre) / width) ** 2)
            # Light fades in and out along each streak, as on brushed metal.
            light *= 0.45 + 0.55 * along(x)
            light += 3.0 * fine(u) ** 3
            # Streaks brighten the dark ground less towards the bottom.
            light *= 1.0 - 0.45 * y / (BANNER_H - 1)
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

ICON = 32
SUPERSAMPLE = 4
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


def hand_point(px, py):
    """Icon pixel coordinates (y down) to the upright hand's frame."""
    x, y = px - ICON / 2, ICON / 2 - py
    c, s = math.cos(ANGLE), math.sin(ANGLE)
    # Turn back by the hand's angle, with a nudge to centre the turned hand.
    x, y = x + 0.5, y + 0.3
    return x * c + y * s, -x * s + y * c


def sample_look(x, y):
    """The topmost part's look at a point of the upright hand, or None outside."""
    look = None
    for sdf in HAND_PARTS:
        d = sdf(x, y)
        if d > 0:
            continue
        if d > -0.75:
            look = "outline"
        else:
            # Darker near a part's rim, lighter towards the upper left.
            rim = 0.35 + 0.65 * min(1.0, -d / 2.2)
            light = 0.85 + 0.15 * (y - x + 20) / 40
            look = min(1.0, rim * light)
    return look


def icon_pixels():
    """Per pixel: None (transparent), 'outline', or a tone from 0 (shade) to 1 (light)."""
    n = SUPERSAMPLE
    cells = []
    for py in range(ICON):
        row = []
        for px in range(ICON):
            votes = {}
            for sy in range(n):
                for sx in range(n):
                    x, y = hand_point(px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                    look = sample_look(x, y)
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
    for py in range(ICON):
        for px in range(ICON):
            if cells[py][px] is None or cells[py][px] == "outline":
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                qx, qy = px + dx, py + dy
                if not (0 <= qx < ICON and 0 <= qy < ICON) or cells[qy][qx] is None:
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


def write_ico(path, cells):
    xor = bytearray()
    mask = bytearray()
    for row in reversed(cells):  # bottom-up
        bits = 0
        for c in row:
            if c is None:
                xor.append(0)  # black under the mask leaves the screen as it was
            elif c == "outline":
                xor.append(1)
            else:
                xor.append(2 + int(round(max(0.0, min(1.0, c)) * (RAMP - 1))))
            bits = (bits << 1) | (1 if c is None else 0)
        mask += bits.to_bytes(4, "big")  # 32 pixels: one padded row of 4 bytes
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette())
    info = struct.pack("<IiiHHIIiiII", 40, ICON, ICON * 2, 1, 8, 0, len(xor) + len(mask), 0, 0,
                       256, 0)
    image = info + pal + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", ICON, ICON, 0, 0, 1, 8, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_art.py OUTDIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_bmp24(os.path.join(out, "banner.bmp"), banner_pixels())
    write_ico(os.path.join(out, "zelvaro.ico"), icon_pixels())


if __name__ == "__main__":
    main()
