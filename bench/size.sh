#!/bin/bash
# bench/size.sh [BUILD_DIR]
# The size of zelvaro.exe by contributor (the program's folders and files,
# the C++ and C runtimes, the resources), read from the linker map of the
# program build: by default build/win32/program, the exe that ships. Not a
# test: it asserts nothing.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win32/program}
cmake --build "$build" --target zelvaro >/dev/null
exec python3 "$root/bench/size.py" "$build/app/zelvaro.map" "$build/app/zelvaro.exe"
