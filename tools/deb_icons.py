#!/usr/bin/env python3
"""deb_icons.py OUTDIR: the program's hand as hicolor theme icons,
OUTDIR/<n>x<n>/apps/zelvaro.png, drawn by make_art.py at each size."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 256)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: deb_icons.py OUTDIR")
    for n in SIZES:
        folder = os.path.join(sys.argv[1], f"{n}x{n}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "zelvaro.png"), "wb") as f:
            f.write(make_art.png_image(make_art.icon_pixels(n)))


if __name__ == "__main__":
    main()
