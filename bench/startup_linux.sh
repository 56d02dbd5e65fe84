#!/bin/bash
# bench/startup_linux.sh [BUILD_DIR] [RUNS] [IDLE_SECONDS] [BEFORE_EXE]
# The Linux program's figures on a private Xvfb display: start-up time
# (launch to window mapped) and peak memory of zelvaro beside a plain Qt
# window with the same widgets and fonts (zelvaro_floor_qt), and beside
# BEFORE_EXE when one is given (an older zelvaro built elsewhere, to compare
# a change in the same run), the programs taking turns for RUNS rounds (9 by
# default), each round in another order;
# then the CPU each uses while idle for IDLE_SECONDS (20 by default), zelvaro
# once with no channel on and once with the accelerator on; then the sizes
# of both binaries stripped and of the .deb. Prints each start, the medians
# and the ratios. Not a test: it asserts nothing. On a busy machine run it
# under `taskset -c 0,1`.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/linux}
runs=${2:-9}
idle=${3:-20}
before=${4:-}
cmake --build "$build" --target zelvaro zelvaro_floor_qt deb >/dev/null || exit 1

names=(floor zelvaro)
declare -A exes
exes[floor]=$build/app/zelvaro_floor_qt
exes[zelvaro]=$build/app/zelvaro
if [ -n "$before" ]; then
  [ -x "$before" ] || { echo "startup: $before is not a program" >&2; exit 1; }
  names+=(before)
  exes[before]=$before
fi

work=$(mktemp -d)
# A session's runtime folder is a tmpfs (/run/user/UID), where a durable
# write costs nothing; the runtime folders go to one here too, where the
# system has one, and the settings to the disk as in a session.
shm=$work
[ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ] && shm=$(mktemp -d -p /dev/shm)
xvfb=
trap 'kill $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work" "$shm"' EXIT
# Xvfb picks a free display number itself and reports it through a pipe.
mkfifo "$work/displayfd"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset 9>"$work/displayfd" \
  >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 n <"$work/displayfd" || { echo "startup: could not start Xvfb" >&2; exit 1; }
# Both programs see the same X11 session and no session bus, so neither
# waits for a tray host or an accessibility bus.
export DISPLAY=:$n XDG_SESSION_TYPE=x11 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

# launch EXE DIR [SETTINGS...]: starts EXE with its own config folder under
# DIR and runtime folder of the same name under $shm (a first start unless
# settings lines are given, which go to zelvaro.ini); its pid is left in
# launched.
launch() {
  local exe=$1 dir=$2 run=$shm/${2##*/}
  shift 2
  mkdir -p "$dir/config/zelvaro" "$run"
  chmod 700 "$dir/config/zelvaro" "$run"
  if [ $# -gt 0 ]; then
    { printf '[Settings]\r\n'; printf '%s\r\n' "$@"; } >"$dir/config/zelvaro/zelvaro.ini"
  fi
  XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$run "$exe" >/dev/null 2>&1 &
  launched=$!
}

# forget DIR: removes what launch made for DIR.
forget() { rm -rf "$1" "$shm/${1##*/}"; }

# The watcher that times each start (see bench/map_watch_x11.cpp): the X
# server reports the mapping to it, so the figure has no polling steps in it.
g++ -O2 -o "$work/map_watch" "$root/bench/map_watch_x11.cpp" -lX11 || exit 1
declare -A titles
titles[floor]="Floor Qt"
titles[zelvaro]=Zelvaro
titles[before]=Zelvaro

# mapped PID: waits until PID has a viewable window; fails after 15 s.
# xdotool's own --sync polls only twice a second; this loop is finer.
mapped() {
  for _ in $(seq 3000); do
    [ -n "$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1)" ] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.005
  done
  return 1
}

# stop PID: ends a program the script started and waits for it.
stop() {
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# LATER_START=1 times a later start instead of a first one: the settings
# file is there already, holding what a first start leaves in it, so the
# start reads it and has nothing to write back.
later=()
[ -n "${LATER_START:-}" ] && later=(AUTOcLICKTIME=750)

# measure EXE TITLE: prints "milliseconds peak-kB" for one start, the time
# from launch to the server's report of the window TITLE mapped.
measure() {
  local dir=$work/run-$RANDOM$RANDOM start end pid kb ms ready
  exec 8< <(timeout 30 "$work/map_watch" "$2" 2>/dev/null)
  read -r -t 10 ready <&8
  start=$(date +%s%N)
  launch "$1" "$dir" "${later[@]}"
  pid=$launched
  if read -r -t 20 end <&8; then
    # In tenths of a millisecond: whole ones would move the ratio by 4 %.
    ms=$(awk -v d=$((end - start)) 'BEGIN {printf "%.1f", d / 1000000}')
  else
    ms=0
  fi
  exec 8<&-
  # The peak once the first paint and the settings file are done.
  sleep 1
  kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  stop "$pid"
  forget "$dir"
  echo "$ms ${kb:-0}"
}

# cpu PID: the process's user plus system time so far, in clock ticks
# (fields 14 and 15 of /proc/PID/stat, counted after the name's parenthesis).
cpu() {
  sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | awk '{print $12 + $13}'
}

# idle_cpu EXE [SETTINGS...]: prints the milliseconds of CPU EXE uses over
# the idle seconds, once its window is up and settled.
idle_cpu() {
  local dir=$work/idle-$RANDOM$RANDOM pid before after
  launch "$1" "$dir" "${@:2}"
  pid=$launched
  mapped "$pid" || { stop "$pid"; echo 0; return; }
  sleep 2
  before=$(cpu "$pid")
  sleep "$idle"
  after=$(cpu "$pid")
  stop "$pid"
  forget "$dir"
  echo $(((after - before) * 1000 / $(getconf CLK_TCK)))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }

# A warm-up start of each: page cache and font cache.
for p in "${names[@]}"; do measure "${exes[$p]}" "${titles[$p]}" >/dev/null; done
declare -A t m
count=${#names[@]}
for i in $(seq "$runs"); do
  # Round i starts with a different program each time.
  for k in $(seq 0 $((count - 1))); do
    p=${names[$(((k + i) % count))]}
    read -r ms kb < <(measure "${exes[$p]}" "${titles[$p]}")
    echo "round $i $p: ${ms} ms to window, peak ${kb} kB"
    t[$p]="${t[$p]:-} $ms"
    m[$p]="${m[$p]:-} $kb"
  done
done

echo
echo "idle for ${idle} s ..."
idle_floor=$(idle_cpu "${exes[floor]}")
idle_off=$(idle_cpu "${exes[zelvaro]}")
idle_acc=$(idle_cpu "${exes[zelvaro]}" SPEED=25 CHK0=1)

declare -A mt mm size
for p in "${names[@]}"; do
  mt[$p]=$(printf '%s\n' ${t[$p]} | median)
  mm[$p]=$(printf '%s\n' ${m[$p]} | median)
  strip -o "$work/$p.stripped" "${exes[$p]}"
  size[$p]=$(stat -c %s "$work/$p.stripped")
done
deb=$(ls "$build"/release/zelvaro_*.deb 2>/dev/null | head -1)
deb_size=$([ -n "$deb" ] && stat -c %s "$deb" || echo 0)
percent() { awk -v ms="$1" -v s="$idle" 'BEGIN {printf "%.3f", ms / (s * 10)}'; }

# row TITLE ARRAY: one figure of each program, then each one's ratio to the floor.
row() {
  local -n of=$2
  local line p
  line=$(printf '%-26s' "$1")
  for p in "${names[@]}"; do line+=$(printf '%12s' "${of[$p]}"); done
  for p in "${names[@]:1}"; do line+=$(printf '%14s' "$(ratio "${of[$p]}" "${of[floor]}")"); done
  echo "$line"
}
echo
header=$(printf '%-26s' "median of $runs ${LATER_START:+later }starts")
for p in "${names[@]}"; do header+=$(printf '%12s' "$p"); done
for p in "${names[@]:1}"; do header+=$(printf '%14s' "$p/floor"); done
echo "$header"
row "start-up (ms)" mt
row "peak memory (kB)" mm
row "stripped binary (bytes)" size
echo
printf '%-28s%14s%14s\n' "CPU over ${idle} s idle" "ms" "% of a core"
printf '%-28s%14s%14s\n' "floor" "$idle_floor" "$(percent "$idle_floor")"
printf '%-28s%14s%14s\n' "zelvaro, no channel" "$idle_off" "$(percent "$idle_off")"
printf '%-28s%14s%14s\n' "zelvaro, accelerator at 25%" "$idle_acc" "$(percent "$idle_acc")"
echo
printf '%-34s%14s\n' "unstripped zelvaro (bytes)" "$(stat -c %s "${exes[zelvaro]}")"
printf '%-34s%14s\n' "$(basename "${deb:-.deb}") (bytes)" "$deb_size"
printf '%-34s%14s\n' ".deb / stripped zelvaro" "$(ratio "$deb_size" "${size[zelvaro]}")"
