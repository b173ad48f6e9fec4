#!/usr/bin/env bash
# Installs what the program needs, builds the program alone, and opens the window. Without a
# display to open it on, it says so and stops before installing or building anything.
set -euo pipefail
cd "$(dirname "$0")/.."

has_platform_argument() {
  local arg
  for arg in "$@"; do [ "$arg" = -platform ] && return 0; done
  return 1
}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] &&
  ! has_platform_argument "$@"; then
  echo "scripts/run.sh: no display to open the window on" \
    "(DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset)" >&2
  exit 1
fi

scripts/install-deps.sh run
cmake --preset run >/dev/null
cmake --build --preset run
exec build/bin/porog "$@"
