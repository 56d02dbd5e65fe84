#!/usr/bin/env python3
"""check_icon.py ICO: fails unless the icon file holds the hand at every size
Windows asks for between 100 and 200 % and for its large views (16 to 256
pixels): 32 pixels as a 256-colour bitmap with its mask, the others as PNG,
each image where its directory entry says."""
import struct
import sys

WANTED = {16: "png", 20: "png", 24: "png", 32: "bmp", 40: "png", 48: "png", 64: "png",
          256: "png"}


def main():
    data = open(sys.argv[1], "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    problems = []
    if (reserved, kind) != (0, 1):
        problems.append("not an icon file")
    found = {}
    for i in range(count):
        w, h, colours, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data,
                                                                          6 + 16 * i)
        w, h = w or 256, h or 256
        image = data[offset:offset + size]
        if len(image) != size:
            problems.append(f"{w} x {h}: image runs past the end of the file")
            continue
        if image[:8] == b"\x89PNG\r\n\x1a\n":
            pw, ph = struct.unpack_from(">II", image, 16)
            found[w] = "png"
            if (pw, ph) != (w, h):
                problems.append(f"{w} x {h}: the PNG is {pw} x {ph}")
        else:
            header, bw, bh, _, bitcount = struct.unpack_from("<IiiHH", image, 0)
            found[w] = "bmp"
            if (header, bw, bh, bitcount) != (40, w, 2 * h, 8) or bits != 8:
                problems.append(f"{w} x {h}: not a 256-colour image with its mask")
            # Header, 256 palette entries, one byte a pixel, one bit a pixel of mask.
            if size != 40 + 1024 + w * h + (w + 31) // 32 * 4 * h:
                problems.append(f"{w} x {h}: {size} bytes")
        if w != h:
            problems.append(f"{w} x {h}: not square")
    if found != WANTED:
        problems.append(f"sizes {sorted(found.items())}, wanted {sorted(WANTED.items())}")
    for p in problems:
        print(p)
    print(f"{count} images, {len(data)} bytes")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
