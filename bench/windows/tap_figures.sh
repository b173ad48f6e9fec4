#!/usr/bin/env bash
# Fast taps of N typed into Wine's Notepad, counted by porog.exe and by tap_probe.exe (the same
# reading of the keys without Qt), on a private Xvfb in a Wine prefix of its own. Rounds of ten
# taps at each interval given (seconds; default 0.03 and 0.1), three rounds each.
#
#   bench/windows/tap_figures.sh [interval...]     (after scripts/windows-package.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=build-windows/bin
[ -x build-windows/porog.exe ] && [ -x "$bin/tap_probe.exe" ] ||
  { echo "build for Windows first: scripts/windows-package.sh" >&2; exit 1; }
. bench/windows/wine_bench.sh
[ $# -gt 0 ] || set -- 0.03 0.1
limit 1200 /usr/bin/python3 bench/windows/tap_figures.py build-windows/porog.exe \
  "$bin/tap_probe.exe" 3 "$@" -- "$loader"
