#!/usr/bin/env bash
# The summary of scripts/test.sh says why each stage failed, and never that a stage passed whose
# tests did not run: a test program that cannot list its tests, a Wine that cannot run programs,
# a Windows stage left out on purpose. It runs in a scratch tree whose stages are stand-ins, with
# CMake and CTest stand-ins that report one failed test.
# Usage: test_summary_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
source "$(dirname "$0")/scratch_tree.sh"
cp "$source_dir/scripts/test.sh" "$tree/scripts/"
stand_in "$tree/scripts/install-deps.sh" "$tree/scripts/fuzz.sh" "$scratch/bin/cmake"
cat >"$tree/scripts/windows-check.sh" <<'STAGE'
#!/bin/sh
[ -z "$POROG_STAGE_NOTE" ] || echo "Wine cannot run Windows programs here: wine: could not load ntdll.so" >"$POROG_STAGE_NOTE"
exit 1
STAGE
cat >"$scratch/bin/ctest" <<'CTEST'
#!/bin/sh
# As CTest leaves it when a test failed: "NUMBER:NAME" lines.
case "$2" in default) folder=build ;; *) folder=build-asan ;; esac
mkdir -p "$folder/Testing/Temporary"
echo "142:box_names_test.lists_its_tests" >"$folder/Testing/Temporary/LastTestsFailed.log"
exit 8
CTEST
chmod +x "$tree/scripts/"*.sh "$scratch/bin/"*

failures=0
# expect CASE LINE [ENV...]: scripts/test.sh fails and its summary holds LINE, with the time after.
expect() {
  local case=$1 line=$2 status=0
  shift 2
  # Only what a case sets: CI's own runs leave the Windows stage out.
  env -u POROG_SKIP_WINDOWS PATH="$scratch/bin:$PATH" "$@" "$tree/scripts/test.sh" >"$scratch/out" 2>&1 ||
    status=$?
  if [ "$status" -eq 0 ] ||
    ! sed '1,/^=== summary ===$/d' "$scratch/out" | grep -qE "^$line \\([0-9]+ s\\)$|^$line$"; then
    echo "FAIL: $case: exit code $status, no line '$line'; it printed:" >&2
    sed 's/^/    /' "$scratch/out" >&2
    failures=$((failures + 1))
  fi
}
expect "a test program that cannot list its tests" \
  "default build: FAILED: tests failed: box_names_test.lists_its_tests"
expect "the same under the sanitizers" \
  "sanitizer build: FAILED: tests failed: box_names_test.lists_its_tests"
expect "Wine cannot run programs" \
  "Windows build \\(MinGW-w64, Wine\\): FAILED: Wine cannot run Windows programs here: wine: could not load ntdll.so"
expect "the Windows stage left out" "Windows build \\(MinGW-w64, Wine\\): skipped: no Wine here" \
  POROG_SKIP_WINDOWS="no Wine here"
expect "a stage that passed" "readers fuzz: passed"
[ "$failures" -eq 0 ]
