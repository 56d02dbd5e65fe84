#!/usr/bin/env python3
"""check_imports.py OBJDUMP FILE DLL...: fails when FILE's import table names
any of the DLLs (case does not matter). The program loads those itself when
first needed, or reaches their work through a library it has loaded anyway,
so that a start does not pay for them."""
import subprocess
import sys


def main():
    objdump, path, unwanted = sys.argv[1], sys.argv[2], {d.lower() for d in sys.argv[3:]}
    dump = subprocess.run([objdump, "-p", path], capture_output=True, text=True, check=True).stdout
    imported = [line.split(":", 1)[1].strip() for line in dump.splitlines()
                if line.strip().startswith("DLL Name:")]
    found = sorted(d for d in imported if d.lower() in unwanted)
    print("imports:", ", ".join(imported))
    if found:
        print("imported at start although loaded on first use:", ", ".join(found))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
