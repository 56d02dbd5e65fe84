#!/usr/bin/env python3
"""one_definition.py NM LIBRARY...

Fails when a function of namespace zelvaro is defined in more than one object
file of the given static libraries. The linker takes the first definition it
meets and drops the others without a word, so two classes of one name would
run whichever the link order picks.
"""
import subprocess
import sys
from collections import defaultdict


def strong_functions(nm, library):
    """(object, demangled name) of every strong text symbol in the library."""
    out = subprocess.run([nm, "-C", "-f", "sysv", "--defined-only", library],
                         check=True, capture_output=True, text=True).stdout
    member = None
    for line in out.splitlines():
        if line.startswith("Symbols from "):
            # "Symbols from lib.a[object.o]:"
            member = line[line.find("[") + 1:line.rfind("]")] if "[" in line else library
            continue
        fields = [f.strip() for f in line.split("|")]
        if len(fields) < 7:
            continue
        name, kind, section = fields[0], fields[2], fields[6]
        # Inline functions and templates sit in COMDAT sections (".text$name"
        # in COFF, weak "W" in ELF): many copies of them are expected.
        if kind != "T" or "$" in section:
            continue
        yield member, name


def main():
    nm, libraries = sys.argv[1], sys.argv[2:]
    where = defaultdict(set)
    for library in libraries:
        for member, name in strong_functions(nm, library):
            if name.startswith("zelvaro::"):
                where[name].add(f"{library.rsplit('/', 1)[-1]}({member})")
    twice = {name: places for name, places in where.items() if len(places) > 1}
    for name in sorted(twice):
        print(f"defined more than once: {name}")
        for place in sorted(twice[name]):
            print(f"    in {place}")
    print(f"{len(where)} functions of namespace zelvaro in {len(libraries)} libraries")
    return 1 if twice else 0


if __name__ == "__main__":
    sys.exit(main())
