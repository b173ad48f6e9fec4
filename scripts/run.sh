#!/usr/bin/env bash
# Installs what the program needs, builds the program alone, and opens the window. Without a
# display to open it on, it says so and stops before installing or building anything.
set -euo pipefail
cd "$(dirname "$0")/.."

# A display that a client can reach, not merely a variable that names one.
if ! why=$(scripts/display_reachable.sh "$@"); then
  echo "scripts/run.sh: no display to open the window on: $why" >&2
  exit 1
fi

scripts/install-deps.sh run
cmake --preset run >/dev/null
cmake --build --preset run
exec build/bin/porog "$@"
