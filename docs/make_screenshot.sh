#!/usr/bin/env bash
# Makes docs/screenshot.png from the real program: installs what is missing, builds, and takes the
# picture (see take_screenshot.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target porog window_grab >/dev/null
docs/take_screenshot.sh build/bin docs/screenshot.png
echo "docs/screenshot.png"
