#!/usr/bin/env python3
"""check_size.py FILE LIMIT: fails when FILE is larger than LIMIT bytes."""
import os
import sys


def main():
    path, limit = sys.argv[1], int(sys.argv[2])
    size = os.path.getsize(path)
    name = os.path.basename(path)
    if size > limit:
        print(f"{name}: {size} bytes, {size - limit} over its budget of {limit}")
        return 1
    print(f"{name}: {size} bytes, {limit - size} within its budget of {limit}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
