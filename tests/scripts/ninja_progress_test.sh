#!/usr/bin/env bash
# scripts/ninja_progress.sh with a stand-in for ninja that prints "[n/m]" lines slowly: the
# console gets one line of progress per interval with the share done and the time left, the log
# gets the command's output, and the exit code is the command's; on failure the end of the log
# and its path follow.
# Usage: ninja_progress_test.sh SOURCE_DIR
set -uo pipefail
progress=$1/scripts/ninja_progress.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/build" <<'BUILD'
#!/bin/sh
echo "configuring"; sleep 1.5
for i in 1 2 3 4 5 6; do echo "[$i/6] step $i"; sleep 0.5; done
echo "last words"
exit "$1"
BUILD
chmod +x "$scratch/build"

failures=0
fail() {
  echo "FAIL: $1; the console had:" >&2
  sed 's/^/    /' "$scratch/console" >&2
  failures=$((failures + 1))
}
# An earlier step's line in the log counts for nothing.
echo "[5/6] from an earlier build" >"$scratch/log"
status=0
POROG_PROGRESS_INTERVAL=1 "$progress" "Fake build" "$scratch/log" -- "$scratch/build" 0 \
  >"$scratch/console" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "a build that passed gave exit code $status"
grep -qE '^Fake build: \[[1-6]/6\] [0-9]+%, [0-9]+ s so far, about [0-9]+ s left \([0-9]+ s in all\)$' \
  "$scratch/console" || fail "no line with the share done and the time left"
! grep -q '^Fake build: \[5/6\].*, 1 s so far' "$scratch/console" || fail "the log's older lines counted"
! grep -q 'step' "$scratch/console" || fail "the build's own output reached the console"
grep -q '^\[6/6\] step 6$' "$scratch/log" && grep -q '^\[5/6\] from an earlier build$' "$scratch/log" ||
  fail "the log lacks the build's output or lost what it held"

status=0
POROG_PROGRESS_INTERVAL=60 "$progress" "Fake build" "$scratch/log" -- "$scratch/build" 3 \
  >"$scratch/console" 2>&1 || status=$?
[ "$status" -eq 3 ] || fail "a build that exited with 3 gave exit code $status"
grep -q 'last words' "$scratch/console" && grep -qF "$scratch/log" "$scratch/console" ||
  fail "a failed build did not show the end of its log and the log's path"

status=0
"$progress" "Fake build" "$scratch/log" "$scratch/build" 0 >"$scratch/console" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a call without -- gave exit code $status"
[ "$failures" -eq 0 ]
