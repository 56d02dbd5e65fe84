#!/bin/bash
# bench/timer_ticks.sh [BUILD_DIR] [SECONDS]
# The real tick interval of the 20 ms and 50 ms timers under Wine (median and
# 99th percentile, in ms), with and without the fine timer resolution, on an
# idle machine and with every core kept busy.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/win32}
seconds=${2:-10}
probe=$build/app/zelvaro_timer_probe.exe
prefix=$(realpath "$build")/bench-prefix
[ -f "$probe" ] || { echo "build $probe first (cmake --build --preset win32)" >&2; exit 1; }

measure() {
  for mode in coarse fine; do
    printf '%-5s ' "$1"
    tools/wine-run "$prefix" "$probe" "$mode" "$seconds"
  done
}

measure idle

busy=()
for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  busy+=($!)
done
trap 'kill "${busy[@]}" 2>/dev/null' EXIT
measure busy
