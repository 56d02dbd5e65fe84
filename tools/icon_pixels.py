#!/usr/bin/env python3
"""icon_pixels.py ICON OUT: the first image of an .ico file (a PNG of 8-bit
palette or RGBA pixels) as a C++ initializer of its width, its height and
its pixels as 0xAARRGGBB words, row by row from the top. The Linux program
takes its window icon from these words, so it needs no image decoder at
start."""
import struct
import sys
import zlib

from make_art import png_guess


def first_image(data):
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or count < 1:
        sys.exit("icon_pixels: not an icon file")
    size, offset = struct.unpack_from("<II", data, 6 + 8)
    return data[offset:offset + size]


def unfilter(raw, width, height, step):
    """The PNG rows without their filters (step bytes a pixel)."""
    stride = width * step
    rows = []
    above = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for x in range(stride):
            guess = png_guess(kind, line[x - step] if x >= step else 0, above[x],
                              above[x - step] if x >= step else 0)
            line[x] = (line[x] + guess) % 256
        rows.append(line)
        above = line
    return rows


def png_pixels(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("icon_pixels: the icon's first image is not a PNG")
    pos = 8
    chunks = {}
    idat = b""
    while pos < len(png):
        length, = struct.unpack_from(">I", png, pos)
        kind = png[pos + 4:pos + 8]
        body = png[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IDAT":
            idat += body
        else:
            chunks[kind] = body
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if depth != 8 or interlace != 0 or colour not in (3, 6):
        sys.exit("icon_pixels: only 8-bit palette or RGBA PNGs without interlace")
    raw = zlib.decompress(idat)
    words = []
    if colour == 3:
        plte = chunks[b"PLTE"]
        alpha = chunks.get(b"tRNS", b"")
        for row in unfilter(raw, width, height, 1):
            for i in row:
                r, g, b = plte[3 * i:3 * i + 3]
                a = alpha[i] if i < len(alpha) else 255
                words.append(a << 24 | r << 16 | g << 8 | b)
    else:
        for row in unfilter(raw, width, height, 4):
            for x in range(0, len(row), 4):
                r, g, b, a = row[x:x + 4]
                words.append(a << 24 | r << 16 | g << 8 | b)
    return width, height, words


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: icon_pixels.py ICON OUT")
    with open(sys.argv[1], "rb") as f:
        width, height, words = png_pixels(first_image(f.read()))
    lines = [f"{width}, {height},"]
    for y in range(height):
        lines.append(" ".join(f"0x{w:08x}u," for w in words[y * width:(y + 1) * width]))
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
