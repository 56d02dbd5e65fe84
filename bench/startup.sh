#!/bin/bash
# bench/startup.sh [BUILD_DIR] [RUNS] [BEFORE_EXE]
# Start-up time (launch to window mapped), peak memory and file size of
# zelvaro.exe beside two floor programs, all under Wine on a private Xvfb
# display: an empty window with one timer (zelvaro_floor.exe) and a plain
# window with the program's standard controls, fonts, manifest and shell32
# (zelvaro_floor_controls.exe). BEFORE_EXE, when given, is an older
# zelvaro.exe measured in the same session, so before and after compare
# side by side. The programs take turns in every round (RUNS rounds, 9 by
# default), each round in another order; prints each start, the medians and
# each program's ratios to both floors. Not a test: it asserts nothing.
# LATER_START=1 times a later start instead of the first: each program finds
# the settings file a first start writes beside it (the floors read none).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
# The program build: the exe that ships, and the floors linked the same way.
build=$(cd "${1:-$root/build/win32/program}" && pwd) || exit 1
runs=${2:-9}
before=${3:-}
cmake --build "$build" --target zelvaro zelvaro_floor zelvaro_floor_controls >/dev/null || exit 1

names=(floor controls zelvaro)
declare -A exes titles
exes[floor]=$build/app/zelvaro_floor.exe;             titles[floor]=Floor
exes[controls]=$build/app/zelvaro_floor_controls.exe; titles[controls]="Floor controls"
exes[zelvaro]=$build/app/zelvaro.exe;                 titles[zelvaro]=Zelvaro
if [ -n "$before" ]; then
  [ -f "$before" ] || { echo "startup: no file $before" >&2; exit 1; }
  names+=(before)
  exes[before]=$before; titles[before]=Zelvaro
fi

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
# The watcher that times each start (see bench/map_watch_x11.cpp).
g++ -O2 -o "$work/map_watch" "$root/bench/map_watch_x11.cpp" -lX11 || exit 1

# measure EXE TITLE: prints "milliseconds peak-kB" for one start, each in a
# fresh folder (a first start: no settings file yet, unless LATER_START).
measure() {
  local dir=$work/run-$RANDOM$RANDOM
  mkdir -p "$dir" && cp "$1" "$dir/"
  if [ -n "${LATER_START:-}" ]; then
    printf '[Settings]\r\nAUTOcLICKTIME=750\r\n' >"$dir/$(basename "$1" .exe).ini"
  fi
  local start end win pid kb ready
  # The X server reports the mapping to a watcher started first, so the
  # figure has no polling steps in it.
  rm -f "$work/mapped"
  exec 8< <(timeout 30 "$work/map_watch" "$2" 2>/dev/null)
  read -r -t 10 ready <&8
  start=$(date +%s%N)
  (cd "$dir" && exec wine "$(basename "$1")" >/dev/null 2>&1) &
  local launcher=$!
  read -r -t 30 end <&8 || end=$start
  exec 8<&-
  sleep 1
  win=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -1)
  pid=$(xdotool getwindowpid "$win" 2>/dev/null)
  kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  wait $launcher 2>/dev/null
  rm -rf "$dir"
  echo "$(((end - start) / 1000000)) ${kb:-0}"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# A warm-up start of each: caches and prefix files.
for p in "${names[@]}"; do measure "${exes[$p]}" "${titles[$p]}" >/dev/null; done
declare -A t m
count=${#names[@]}
for i in $(seq "$runs"); do
  # Round i starts with a different program each time.
  for k in $(seq 0 $((count - 1))); do
    p=${names[$(((k + i) % count))]}
    read -r ms kb < <(measure "${exes[$p]}" "${titles[$p]}")
    echo "round $i $p: ${ms} ms to window, peak ${kb} kB"
    t[$p]="${t[$p]:-} $ms"; m[$p]="${m[$p]:-} $kb"
  done
done

declare -A mt mm size
for p in "${names[@]}"; do
  mt[$p]=$(printf '%s\n' ${t[$p]} | median)
  mm[$p]=$(printf '%s\n' ${m[$p]} | median)
  size[$p]=$(stat -c %s "${exes[$p]}")
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }

echo
printf '%-24s' "median of $runs rounds"; for p in "${names[@]}"; do printf '%12s' "$p"; done; echo
printf '%-24s' "start-up (ms)"; for p in "${names[@]}"; do printf '%12s' "${mt[$p]}"; done; echo
printf '%-24s' "peak memory (kB)"; for p in "${names[@]}"; do printf '%12s' "${mm[$p]}"; done; echo
printf '%-24s' "exe size (bytes)"; for p in "${names[@]}"; do printf '%12s' "${size[$p]}"; done; echo
echo
printf '%-24s%12s%12s%12s%12s\n' "ratio" "start/floor" "start/ctrls" "mem/floor" "mem/ctrls"
for p in "${names[@]:2}"; do
  printf '%-24s%12s%12s%12s%12s\n' "$p" \
    "$(ratio "${mt[$p]}" "${mt[floor]}")" "$(ratio "${mt[$p]}" "${mt[controls]}")" \
    "$(ratio "${mm[$p]}" "${mm[floor]}")" "$(ratio "${mm[$p]}" "${mm[controls]}")"
done
if [ -n "$before" ]; then
  printf '%-24s%12s\n' "exe size after/before" "$(ratio "${size[zelvaro]}" "${size[before]}")"
fi
