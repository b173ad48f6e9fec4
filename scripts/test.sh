#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build and once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the program, built for Windows, under
# Wine; then fuzzes the number readers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
for preset in default asan; do
  echo "=== $preset build ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "=== Windows build (MinGW-w64, Wine) ==="
scripts/windows-check.sh
scripts/fuzz.sh
