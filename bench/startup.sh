#!/bin/bash
# bench/startup.sh [BUILD_DIR] [RUNS]
# Start-up time (launch to window mapped), peak memory and file size of
# zelvaro.exe beside the floor program (an empty window with one timer), both
# under Wine on a private Xvfb display. Prints each run, then medians and the
# program / floor ratios. Not a test: it asserts nothing.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
# The program build: the exe that ships, and the floor linked the same way.
build=${1:-$root/build/win32/program}
runs=${2:-7}
cmake --build "$build" --target zelvaro zelvaro_floor >/dev/null || exit 1

work=$(mktemp -d)
trap 'WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
"$root/tools/wine-prefix" "$build/wineprefix"
cp -a "$build/wineprefix" "$work/prefix"
# Xvfb picks a free display number itself and reports it through a pipe.
mkfifo "$work/displayfd"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$work/displayfd" >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 n <"$work/displayfd" || { echo "startup: could not start Xvfb" >&2; exit 1; }
export DISPLAY=:$n WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# A persistent wineserver keeps its own start out of the figures.
wineserver -p >/dev/null 2>&1

# measure EXE TITLE: prints "milliseconds peak-kB" for one start.
measure() {
  local dir=$work/run-$RANDOM
  mkdir -p "$dir" && cp "$1" "$dir/"
  local start end win pid kb
  start=$(date +%s%N)
  (cd "$dir" && exec wine "$(basename "$1")" >/dev/null 2>&1) &
  local launcher=$!
  # xdotool's own --sync polls only twice a second; this loop is finer.
  win=
  for _ in $(seq 3000); do
    win=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.005
  done
  end=$(date +%s%N)
  sleep 1
  pid=$(xdotool getwindowpid "$win" 2>/dev/null)
  kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  wait $launcher 2>/dev/null
  echo "$(((end - start) / 1000000)) ${kb:-0}"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

declare -A times mems
for prog in floor zelvaro; do
  if [ $prog = floor ]; then exe=$build/app/zelvaro_floor.exe; title=Floor
  else exe=$build/app/zelvaro.exe; title=Zelvaro; fi
  measure "$exe" "$title" >/dev/null   # warm-up: caches and prefix files
  t=(); m=()
  for i in $(seq "$runs"); do
    read -r ms kb < <(measure "$exe" "$title")
    echo "$prog run $i: ${ms} ms to window, peak ${kb} kB"
    t+=("$ms"); m+=("$kb")
  done
  times[$prog]=$(printf '%s\n' "${t[@]}" | median)
  mems[$prog]=$(printf '%s\n' "${m[@]}" | median)
done
size_floor=$(stat -c %s "$build/app/zelvaro_floor.exe")
size_prog=$(stat -c %s "$build/app/zelvaro.exe")

echo
printf '%-22s %12s %12s %8s\n' "median of $runs runs" floor zelvaro ratio
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }
printf '%-22s %12s %12s %8s\n' "start-up (ms)" "${times[floor]}" "${times[zelvaro]}" \
  "$(ratio "${times[zelvaro]}" "${times[floor]}")"
printf '%-22s %12s %12s %8s\n' "peak memory (kB)" "${mems[floor]}" "${mems[zelvaro]}" \
  "$(ratio "${mems[zelvaro]}" "${mems[floor]}")"
printf '%-22s %12s %12s %8s\n' "exe size (bytes)" "$size_floor" "$size_prog" \
  "$(ratio "$size_prog" "$size_floor")"
