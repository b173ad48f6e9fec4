#!/usr/bin/env bash
# Tells whether the program could open its window: exits 0 if a client can connect to the display
# it would use, else prints why not, in one line, and exits 1. Quick (a few seconds at most) and
# needing nothing that a fresh Debian lacks (bash, perl-base, coreutils), so that scripts/run.sh
# can ask before it installs or builds anything.
#
# Usage: scripts/display_reachable.sh [THE PROGRAM'S ARGUMENTS...]
# A platform named by QT_QPA_PLATFORM or by -platform decides; "xcb" and "wayland" need their
# server, any other (offscreen, vnc...) needs none. Else DISPLAY or WAYLAND_DISPLAY must name a
# server that accepts connections: X11 over its socket in /tmp/.X11-unix (abstract or not) or
# over TCP (SSH's forwarding, DISPLAY=localhost:10), Wayland over the socket in XDG_RUNTIME_DIR.
set -uo pipefail

platform=${QT_QPA_PLATFORM:-}
while [ $# -gt 0 ]; do
  if [ "$1" = -platform ] && [ $# -ge 2 ]; then platform=$2; fi
  shift
done
# The first platform of a list ("wayland;xcb"), without its options ("offscreen:size=...").
platform=${platform%%;*} platform=${platform%%:*}

# connect ADDRESS...: exits 0 once a connection to one of the addresses succeeds. An address
# is unix:PATH, abstract:NAME or tcp:HOST:PORT. Prints the last error otherwise, or nothing if it
# timed out.
connect() {
  # Without perl (never so on Debian, where it is essential) the variable has to do.
  command -v perl >/dev/null || return 0
  timeout 5 perl -e '
    use strict; use Socket;
    my $why = "no address";
    for my $address (@ARGV) {
      my ($kind, $rest) = split /:/, $address, 2;
      my ($socket, $peer);
      if ($kind eq "tcp") {
        my ($host, $port) = $rest =~ /^(.*):(\d+)$/;
        my $ip = inet_aton($host) or do { $why = "no such host $host"; next };
        socket($socket, PF_INET, SOCK_STREAM, 0) or do { $why = "$!"; next };
        $peer = sockaddr_in($port, $ip);
        $rest = "$host port $port";
      } else {
        socket($socket, PF_UNIX, SOCK_STREAM, 0) or do { $why = "$!"; next };
        $peer = sockaddr_un($kind eq "abstract" ? "\0$rest" : $rest);
      }
      if (connect($socket, $peer)) { exit 0 }
      $why = "$rest: $!";
    }
    print "$why\n";
    exit 1;
  ' "$@" || return 1
}

# x_reachable: DISPLAY names an X server that accepts connections; else prints why not.
x_reachable() {
  local display=${DISPLAY:-} host number why
  [ -n "$display" ] || { echo "DISPLAY is unset"; return 1; }
  if [[ ! $display =~ ^(.*):([0-9]+)(\.[0-9]+)?$ ]]; then
    echo "DISPLAY=$display is not a display name"
    return 1
  fi
  host=${BASH_REMATCH[1]} number=${BASH_REMATCH[2]}
  host=${host#*/}
  if [ -z "$host" ] || [ "$host" = unix ]; then
    why=$(connect "abstract:/tmp/.X11-unix/X$number" "unix:/tmp/.X11-unix/X$number") ||
      { echo "DISPLAY=$display: no X server accepts connections (${why:-timed out})"; return 1; }
  else
    why=$(connect "tcp:$host:$((6000 + number))") ||
      { echo "DISPLAY=$display: no X server accepts connections (${why:-timed out})"; return 1; }
  fi
}

# wayland_reachable: WAYLAND_DISPLAY names a compositor that accepts connections.
wayland_reachable() {
  local name=${WAYLAND_DISPLAY:-} path why
  [ -n "$name" ] || { echo "WAYLAND_DISPLAY is unset"; return 1; }
  path=$name
  if [ "${name#/}" = "$name" ]; then
    [ -n "${XDG_RUNTIME_DIR:-}" ] ||
      { echo "WAYLAND_DISPLAY=$name, but XDG_RUNTIME_DIR, where its socket would be, is unset"; return 1; }
    path=$XDG_RUNTIME_DIR/$name
  fi
  why=$(connect "unix:$path") ||
    { echo "WAYLAND_DISPLAY=$name: no compositor accepts connections (${why:-timed out})"; return 1; }
}

case "$platform" in
  xcb) x_reachable ;;
  wayland*) wayland_reachable ;;
  ?*) exit 0 ;;
  *)
    # Either will do: Qt takes the one it finds.
    x_why=$(x_reachable) && exit 0
    wayland_why=$(wayland_reachable) && exit 0
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset"
    elif [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "$x_why"
    elif [ -z "${DISPLAY:-}" ]; then
      echo "$wayland_why"
    else
      echo "$x_why; $wayland_why"
    fi
    exit 1
    ;;
esac
