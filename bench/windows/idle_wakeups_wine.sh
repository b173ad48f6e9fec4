#!/usr/bin/env bash
# Idle wake-ups under Wine of porog.exe (raw keyboard input; and with the registration made to
# fail, the every-millisecond poll it had before) against a bare Qt window built for Windows with
# an empty 1 ms precise timer, and the same window without the timer (Wine's and Qt's floor).
# Each runs alone on a private Xvfb; wake-ups are the context switches, voluntary and
# involuntary, of every thread of its Wine process, from /proc. Counted with the pointer off the
# window, then over it (Wine then asks the X server every 400 ms where the pointer is, for any
# window that tracks the mouse's leaving).
#
#   bench/windows/idle_wakeups_wine.sh [seconds]     (after scripts/windows-package.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-5}
bin=build-windows/bin
[ -x "$bin/porog.exe" ] && [ -x "$bin/bare_timer_window.exe" ] ||
  { echo "build for Windows first: scripts/windows-package.sh" >&2; exit 1; }
. bench/windows/wine_bench.sh

switches() {  # pid -> "tid count" per thread
  local task
  for task in /proc/"$1"/task/*; do
    echo "${task##*/} $(awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { s += $2 } END { print s }' \
      "$task/status" 2>/dev/null || echo 0)"
  done | sort
}
rate() {  # pid -> wake-ups a second over $seconds
  local before after
  before=$(switches "$1")
  sleep "$seconds"
  after=$(switches "$1")
  join -a 2 -e 0 -o 1.2,2.2 <(echo "$before") <(echo "$after") |
    awk -v s="$seconds" '{ d += $2 - $1 } END { printf "%.1f", d / s }'
}
measure() {  # name title env-or-- program [arguments]
  local name=$1 title=$2 setting=$3 program=$4
  shift 4
  env ${setting:+"$setting"} timeout --kill-after=10 120 "$loader" "$program" "$@" </dev/null \
    >/dev/null 2>&1 &
  local runner=$! pid window x y
  window=$(limit 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
  pid=$(pgrep -P "$runner")
  eval "$(xdotool getwindowgeometry --shell "$window")"
  sleep 2
  xdotool mousemove 1270 1015
  sleep 1
  local off over
  off=$(rate "$pid")
  xdotool mousemove $((X + 900)) $((Y + 780))
  sleep 1
  over=$(rate "$pid")
  printf '%-34s %10s %14s\n' "$name" "$off" "$over"
  kill "$runner"
  wait "$runner" 2>/dev/null || true
}
printf '%-34s %10s %14s\n' "wake-ups a second" "pointer off" "pointer over"
measure "porog.exe, raw keyboard input" Form1 "" "$bin/porog.exe"
measure "porog.exe, 1 ms poll (before)" Form1 POROG_RAW_INPUT_FAIL=1 "$bin/porog.exe"
measure "bare Qt window, 1 ms timer" Form1 "" "$bin/bare_timer_window.exe"
measure "bare Qt window, no timer" Form1 "" "$bin/bare_timer_window.exe" --no-timer
