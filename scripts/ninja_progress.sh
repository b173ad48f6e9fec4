#!/usr/bin/env bash
# Runs a long, ninja-driven build with its output going to a log file, and keeps the console to
# one line every half minute: how far ninja is ([finished/total] and the share done), the time
# spent, and the time it expects the rest to take on this machine, from the pace so far. Should
# the command fail, the end of the log and its path follow. The exit code is the command's.
#
# Usage: scripts/ninja_progress.sh LABEL LOGFILE -- COMMAND...
# The log is appended to, so that one log can hold a whole script's steps. Progress goes to
# standard error. POROG_PROGRESS_INTERVAL sets the seconds between lines (default 30).
set -uo pipefail

usage() {
  echo "usage: $0 LABEL LOGFILE -- COMMAND..." >&2
  exit 2
}
[ $# -ge 4 ] && [ "$3" = -- ] || usage
label=$1 log=$2
shift 3
interval=${POROG_PROGRESS_INTERVAL:-30}
case "$interval" in
  '' | *[!0-9]* | 0) echo "POROG_PROGRESS_INTERVAL must be a whole number of seconds above 0" >&2; exit 2 ;;
esac

# "75 s", "4 min 05 s", "1 h 02 min".
duration() {
  local s=$1
  if [ "$s" -lt 60 ]; then
    printf '%d s' "$s"
  elif [ "$s" -lt 3600 ]; then
    printf '%d min %02d s' $((s / 60)) $((s % 60))
  else
    printf '%d h %02d min' $((s / 3600)) $((s % 3600 / 60))
  fi
}

mkdir -p "$(dirname "$log")" || exit 1
touch "$log" || exit 1
# Only what this command writes counts: the log may hold earlier steps, or an earlier ninja's
# lines.
offset=$(($(stat -c %s "$log") + 1))
started=$SECONDS

# Ninja's own status line, whatever the caller's NINJA_STATUS: finished and total edges.
NINJA_STATUS='[%f/%t] ' "$@" >>"$log" 2>&1 &
command_pid=$!
trap 'kill "$command_pid" 2>/dev/null; wait "$command_pid"; exit 130' INT TERM

# The first line ninja printed while this command ran, and the time it was seen: the pace is
# measured from there, so that a configure step before the build does not count as building.
first_edges= first_seen=
report() {
  local now=$SECONDS last edges total text
  last=$(tail -c +"$offset" "$log" | grep -o '^\[[0-9]*/[0-9]*\]' | tail -n 1)
  text="$(duration $((now - started))) so far"
  if [ -n "$last" ]; then
    edges=${last#\[} edges=${edges%/*}
    total=${last#*/} total=${total%\]}
    if [ -z "$first_seen" ]; then
      first_edges=$edges first_seen=$now
    fi
    text="[$edges/$total] $((total > 0 ? edges * 100 / total : 0))%, $text"
    if [ "$edges" -gt "$first_edges" ] && [ "$now" -gt "$first_seen" ]; then
      local left=$(((now - first_seen) * (total - edges) / (edges - first_edges)))
      text="$text, about $(duration "$left") left ($(duration $((now - started + left))) in all)"
    fi
  fi
  echo "$label: $text" >&2
}

echo "$label: started; its output goes to $log" >&2
while :; do
  sleep "$interval" &
  timer_pid=$!
  wait -n -p finished "$command_pid" "$timer_pid"
  status=$?
  if [ "${finished:-}" = "$command_pid" ]; then
    kill "$timer_pid" 2>/dev/null
    wait "$timer_pid" 2>/dev/null
    break
  fi
  report
done

took=$(duration $((SECONDS - started)))
if [ "$status" -eq 0 ]; then
  echo "$label: done in $took" >&2
else
  echo "$label: FAILED (exit code $status) after $took. The end of $log:" >&2
  tail -c +"$offset" "$log" | tail -n 40 | sed 's/^/    /' >&2
  echo "$label: the whole output is in $log" >&2
fi
exit "$status"
