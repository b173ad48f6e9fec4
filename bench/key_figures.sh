#!/usr/bin/env bash
# The key layer's figures, each on a private Xvfb: the program's wake-ups per second idle, while a
# key is held in another window and after its release (build/bin/key_wakeups), then key press to
# cell on screen, median and largest of 30 presses, over several runs (build/bin/key_latency).
#
#   bench/key_figures.sh [seconds per wake-up figure] [latency runs]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
runs=${2:-5}
for binary in build/bin/key_wakeups build/bin/key_latency build/bin/porog; do
  [ -x "$binary" ] || { echo "build the program first (scripts/run.sh or scripts/test.sh)"; exit 1; }
done
export LC_ALL=C
timeout 120 build/bin/key_wakeups "$seconds"
for _ in $(seq "$runs"); do
  timeout 120 build/bin/key_latency
done
