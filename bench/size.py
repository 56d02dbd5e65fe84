"""Where the bytes of zelvaro.exe go, from the linker map: the size of every
input section that lands in the image, summed by contributor (our libraries
by object file, the C++ runtime, the C runtime, the resources).

    python3 bench/size.py MAP [EXE] [--top N]
"""

import argparse
import collections
import os
import re

# Output sections that are part of the image; debug and stab ones are not.
IMAGE = re.compile(r"^\.(text|data|rdata|eh_fram|eh_frame|bss|idata|CRT|tls|rsrc|reloc|pdata|xdata)$")
INPUT = re.compile(r"^ (\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")
# A long input section name puts address, size and file on the next line.
WRAPPED = re.compile(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")


def read_map(path):
    """Yields (output section, input file, size) for the image's sections."""
    output = None
    wrapped = False
    in_memory_map = False
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("Linker script and memory map"):
                in_memory_map = True
                continue
            if not in_memory_map:
                continue
            m = re.match(r"^(\.\S+)", line)
            if m:
                output = m.group(1)
                wrapped = False
                continue
            m = INPUT.match(line)
            if m:
                size, source = int(m.group(3), 16), m.group(4)
            elif wrapped and WRAPPED.match(line):
                m = WRAPPED.match(line)
                size, source = int(m.group(2), 16), m.group(3)
            else:
                wrapped = bool(re.match(r"^ \S+$", line.rstrip("\n")))
                continue
            wrapped = False
            if output and IMAGE.match(output) and size:
                yield output, source.strip(), size


def contributor(source):
    """Groups an input file: (group, detail)."""
    m = re.search(r"([^/]+\.a)\(([^)]+)\)$", source)
    archive, member = (m.group(1), m.group(2)) if m else (None, os.path.basename(source))
    if source.endswith(".res"):
        return "resources (icon, banner, manifest, version)", member
    if archive and archive.startswith("libzelvaro_"):
        folder = archive[len("libzelvaro_"):-2].replace("_win32", "")
        # The program's wiring is app/'s own library.
        folder = "app" if folder == "program" else folder
        return f"program: {folder}/", member.replace(".obj", "")
    if "CMakeFiles" in source:
        return "program: app/ (exe)", member.replace(".obj", "")
    if archive in ("libstdc++.a", "libsupc++.a"):
        return "C++ runtime (libstdc++)", member
    if archive in ("libgcc.a", "libgcc_eh.a"):
        return "compiler runtime (libgcc, unwinder)", f"{archive}({member})"
    if archive and "pthread" in archive:
        return "threads (winpthread)", member
    if archive in ("libmingwex.a", "libmingw32.a", "libmsvcrt.a") or member.startswith("crt"):
        return "C runtime (mingw-w64)", f"{archive or ''}({member})"
    if archive:
        return "import tables (Windows DLLs)", archive
    if source == "dll stuff":
        return "relocations (made by the linker)", ".reloc"
    return "linker-made", source


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("map")
    parser.add_argument("exe", nargs="?")
    parser.add_argument("--top", type=int, default=6, help="details shown per group")
    args = parser.parse_args()

    groups = collections.Counter()
    details = collections.defaultdict(collections.Counter)
    sections = collections.Counter()
    for output, source, size in read_map(args.map):
        if output == ".bss":
            continue  # takes no room in the file
        group, detail = contributor(source)
        groups[group] += size
        details[group][detail] += size
        sections[output] += size

    total = sum(groups.values())
    for group, size in groups.most_common():
        print(f"{size:>9,}  {group}")
        shown = details[group].most_common(args.top)
        for detail, n in shown:
            print(f"{n:>20,}  {detail}")
        rest = len(details[group]) - len(shown)
        if rest > 0:
            print(f"{' ' * 20}  ... and {rest} more")
    print(f"{total:>9,}  in sections: " +
          ", ".join(f"{name} {n:,}" for name, n in sections.most_common()))
    if args.exe:
        size = os.path.getsize(args.exe)
        print(f"{size - total:>9,}  headers and alignment")
        print(f"{size:>9,}  {os.path.basename(args.exe)} ({size / 1024:.1f} KiB)")


if __name__ == "__main__":
    main()
