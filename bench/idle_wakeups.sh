#!/usr/bin/env bash
# Idle wake-ups of the program (31 cells and 24 links placed by real clicks, then no input) against
# a bare Qt Widgets window with a 1 ms timer, both on one private Xvfb, side by side over the same
# seconds. Wake-ups are context switches (voluntary and involuntary, from /proc/PID/status): they
# count exactly how often a process was woken, where CPU seconds are noisy. Prints wake-ups per
# second and CPU seconds of each.
#
#   bench/idle_wakeups.sh [seconds] [bare program]
#
# The bare program is build/bin/bare_window (bench/bare_window.cpp) unless another is named.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
program=build/bin/porog
bare=${2:-build/bin/bare_window}
[ -x "$program" ] || { echo "build the program first (scripts/run.sh or scripts/test.sh)"; exit 1; }
if [ ! -x "$bare" ] && [ "$bare" = build/bin/bare_window ]; then
  cmake --build build --target bare_window >/dev/null
fi
[ -x "$bare" ] || { echo "no bare program at $bare"; exit 1; }

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
xvfb_pid=$!
read -r -t 10 display_number <&3
export DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb LC_ALL=C
pids=()
cleanup() { kill "${pids[@]}" "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
wakeups() { awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { s += $2 } END { print s }' "/proc/$1/status"; }

window_origin() {  # pid -> the X and Y of its window Form1
  local wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --pid "$1" --name '^Form1$' 2>/dev/null | head -1) && [ -n "$wid" ] && break
    sleep 0.2
  done
  xdotool getwindowgeometry --shell "$wid" | awk -F= '/^X=/ { x = $2 } /^Y=/ { y = $2 } END { print x, y }'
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

started=""
start() {  # program -> its pid in $started
  "$1" >/dev/null 2>&1 &
  started=$!
  pids+=("$started")
}

hz=$(getconf CLK_TCK)
# Both run over the same seconds, so load from elsewhere on the machine falls on both alike.
start "$program"
product_pid=$started
read -r x0 y0 < <(window_origin "$product_pid")
populate "$x0" "$y0"
start "$bare"
bare_pid=$started
window_origin "$bare_pid" >/dev/null
sleep 2
product_cpu=$(cpu_ticks "$product_pid") product_woken=$(wakeups "$product_pid")
bare_cpu=$(cpu_ticks "$bare_pid") bare_woken=$(wakeups "$bare_pid")
sleep "$seconds"
product_cpu=$(( $(cpu_ticks "$product_pid") - product_cpu ))
product_woken=$(( $(wakeups "$product_pid") - product_woken ))
bare_cpu=$(( $(cpu_ticks "$bare_pid") - bare_cpu ))
bare_woken=$(( $(wakeups "$bare_pid") - bare_woken ))
awk -v pw="$product_woken" -v bw="$bare_woken" -v pc="$product_cpu" -v bc="$bare_cpu" \
    -v hz="$hz" -v s="$seconds" 'BEGIN {
  printf "product: %8.1f wake-ups/s, %.2f s CPU over %d s\n", pw / s, pc / hz, s
  printf "bare:    %8.1f wake-ups/s, %.2f s CPU over %d s\n", bw / s, bc / hz, s
}'
