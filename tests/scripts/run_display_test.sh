#!/usr/bin/env bash
# scripts/run.sh refuses, in one line and at once, a display that no client can reach, before it
# installs or builds anything; it goes on with one that a client can reach: over a socket file,
# over the abstract socket alone, over TCP as SSH's forwarding gives it, or over Wayland's socket.
# It runs in a scratch tree whose install step only leaves a mark and stops.
# Usage: run_display_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
scratch=$(mktemp -d)
servers=()
finish() {
  local pid
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  [ -z "${stale_x:-}" ] || rm -f "$stale_x"
  rm -rf "$scratch"
}
trap finish EXIT
tree=$scratch/project
mkdir -p "$tree/scripts" "$scratch/runtime"
cp "$source_dir/scripts/run.sh" "$source_dir/scripts/display_reachable.sh" "$tree/scripts/"
printf '#!/bin/sh\ntouch "$(dirname "$0")/../installing"\nexit 1\n' >"$tree/scripts/install-deps.sh"
chmod +x "$tree/scripts/install-deps.sh"

# A display number nothing uses: no lock, no socket file.
free_display() {
  local n
  for ((n = 700; n < 800; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo "$n"; return; }
  done
  return 1
}
# start_xvfb ARGS...: an X server of this test's own; its number in `display`.
start_xvfb() {
  exec {fd}< <(exec Xvfb -displayfd 1 -noreset "$@" 2>/dev/null)
  servers+=($!)
  read -t 20 -r display <&"$fd" || { echo "Xvfb did not start" >&2; exit 1; }
}
# listen_on unix:PATH|tcp:PORT listen|stale: a socket that accepts connections (on the loopback
# for TCP), as a server's would, or a socket file that nothing listens on any more.
listen_on() {
  python3 -c '
import socket, sys, time
kind, where = sys.argv[1].split(":", 1)
if kind == "tcp":
    s = socket.socket(); s.bind(("127.0.0.1", int(where)))
else:
    s = socket.socket(socket.AF_UNIX); s.bind(where)
s.listen(4)
print(flush=True)
if sys.argv[2] == "listen": time.sleep(600)
' "$1" "$2" > >(read -r; touch "$scratch/ready") &
  [ "$2" = stale ] || servers+=($!)
  for _ in $(seq 100); do [ -e "$scratch/ready" ] && break; sleep 0.1; done
  rm -f "$scratch/ready"
}

failures=0
# expect CASE refused|accepted [ENV...]: how scripts/run.sh takes the display the variables name.
expect() {
  local case=$1 want=$2 status=0 took start=$SECONDS
  shift 2
  rm -f "$tree/installing"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch/runtime" "$@" \
    "$tree/scripts/run.sh" >"$scratch/out" 2>&1 </dev/null || status=$?
  took=$((SECONDS - start))
  if [ "$want" = refused ]; then
    if [ "$status" -ne 1 ] || [ -e "$tree/installing" ] || [ "$(wc -l <"$scratch/out")" -ne 1 ] ||
      ! grep -q '^scripts/run.sh: no display to open the window on: ' "$scratch/out" ||
      [ "$took" -gt 6 ]; then
      echo "FAIL: $case: not refused in one line within seconds (exit code $status, $took s)" >&2
      sed 's/^/    /' "$scratch/out" >&2
      failures=$((failures + 1))
    fi
  elif [ ! -e "$tree/installing" ]; then
    echo "FAIL: $case: refused (exit code $status)" >&2
    sed 's/^/    /' "$scratch/out" >&2
    failures=$((failures + 1))
  fi
}

free=$(free_display) || { echo "no free display number" >&2; exit 1; }
expect "nothing set" refused
expect "no server" refused DISPLAY=":$free"
expect "no server, a screen named" refused DISPLAY=":$free.0"
expect "no server, named by the platform" refused DISPLAY=":$free" QT_QPA_PLATFORM=xcb
expect "no server over TCP" refused DISPLAY="localhost:$free"
expect "no server, offscreen" accepted DISPLAY=":$free" QT_QPA_PLATFORM=offscreen
# A socket file left behind by a server that is gone.
stale_x=/tmp/.X11-unix/X$free
listen_on "unix:$stale_x" stale
expect "a stale X socket" refused DISPLAY=":$free"
rm -f "$stale_x"

start_xvfb -nolisten tcp
expect "a server" accepted DISPLAY=":$display"
expect "a server, a screen named" accepted DISPLAY="unix:$display.0"
# Its socket file gone, the server still listens on the abstract socket.
rm -f "/tmp/.X11-unix/X$display"
expect "a server on the abstract socket alone" accepted DISPLAY=":$display"
# SSH's forwarding: a server that takes TCP connections on the loopback.
listen_on "tcp:$((6000 + free))" listen
expect "a server over TCP" accepted DISPLAY="localhost:$free"
expect "a server over TCP, a screen named" accepted DISPLAY="localhost:$free.0"

listen_on "unix:$scratch/runtime/stale-0" stale
expect "a stale Wayland socket" refused WAYLAND_DISPLAY=stale-0
expect "no Wayland socket" refused WAYLAND_DISPLAY=wayland-nowhere
listen_on "unix:$scratch/runtime/wayland-test" listen
expect "a Wayland compositor" accepted WAYLAND_DISPLAY=wayland-test
expect "a Wayland compositor, a dead X server" accepted WAYLAND_DISPLAY=wayland-test DISPLAY=":$free"
[ "$failures" -eq 0 ]
