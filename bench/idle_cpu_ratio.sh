#!/usr/bin/env bash
# Idle CPU time of the program (31 cells and 24 links placed, no input) against a bare Qt Widgets
# window with the same 1 ms timer, both on one private Xvfb in the same session. Prints the CPU
# seconds of each over the measuring window and their ratio.
#
#   bench/idle_cpu_ratio.sh [seconds] [path to the bare Qt program's source folder]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
bare_src=${2:-../shared/tools/bare_qt}
program=build/bin/porog
bare_build=build/bare_qt
[ -x "$program" ] || { echo "build the program first (scripts/run.sh or scripts/test.sh)"; exit 1; }
if [ ! -x "$bare_build/bare_qt" ]; then
  cmake -S "$bare_src" -B "$bare_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$bare_build" >/dev/null
fi

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 10 display_number <&3
export DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb LC_ALL=C
pids=()
cleanup() { kill "${pids[@]}" "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

window_origin() {
  local wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -1) && [ -n "$wid" ] && break
    sleep 0.2
  done
  xdotool getwindowgeometry --shell "$wid" | awk -F= '/^[XY]=/ { printf "%s ", $2 }'
}

populate() {
  local x0=$1 y0=$2 i a k
  for i in $(seq 0 30); do
    xdotool mousemove $((x0 + 40 + 115 * (i % 8))) $((y0 + 150 + 110 * (i / 8))) click 3
  done
  for a in $(seq 0 23); do
    for k in $a $((a + 1)); do
      xdotool mousemove $((x0 + 52 + 115 * (k % 8))) $((y0 + 162 + 110 * (k / 8))) click 1
    done
  done
  xdotool mousemove $((x0 + 900)) $((y0 + 780))
}

measure() {  # program, whether to populate -> CPU seconds over the window
  "$1" >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  read -r x0 y0 < <(window_origin)
  [ "$2" = yes ] && populate "$x0" "$y0"
  sleep 2
  local before after
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  kill "$pid"
  echo $(( after - before ))
}

hz=$(getconf CLK_TCK)
product=$(measure "$program" yes)
bare=$(measure "$bare_build/bare_qt" no)
awk -v p="$product" -v b="$bare" -v hz="$hz" -v s="$seconds" 'BEGIN {
  printf "product: %.2f s CPU over %d s\nbare:    %.2f s CPU over %d s\n", p / hz, s, b / hz, s
  if (b > 0) printf "idle CPU, product/bare: %.3f\n", p / b
}'
