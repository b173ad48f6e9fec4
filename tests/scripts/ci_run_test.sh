#!/usr/bin/env bash
# CI passes only when both systems were checked: .ci/run, in a scratch tree whose test command
# passes at once, with the clean-Debian tool missing, run as another user than root, failing,
# passing, or left out on purpose.
# Usage: ci_run_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
source "$(dirname "$0")/scratch_tree.sh"
mkdir -p "$tree/.ci"
cp "$source_dir/.ci/run" "$tree/.ci/run"
stand_in "$tree/scripts/test.sh"

failures=0
# expect CASE EXIT_CODE TEXT [ENV...]: .ci/run exits so (0, or 1 for any failure) and prints TEXT.
expect() {
  local case=$1 want=$2 text=$3 status=0 output
  shift 3
  output=$(env -u POROG_CI_SKIP_DEBIAN13 PATH="$scratch/bin:$PATH" "$@" "$tree/.ci/run" 2>&1) ||
    status=$?
  [ "$status" -eq 0 ] || status=1
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$output"; then
    echo "FAIL: $case: exit code $status (want $want), output:" >&2
    sed 's/^/    /' <<<"$output" >&2
    failures=$((failures + 1))
  fi
}
tool() {
  mkdir -p "$scratch/shared/tools"
  printf '#!/bin/sh\nexit %s\n' "$1" >"$scratch/shared/tools/clean_debian.sh"
  chmod +x "$scratch/shared/tools/clean_debian.sh"
}
# `id -u` as root and as another user would see it.
printf '#!/bin/sh\necho 0\n' >"$scratch/root"
printf '#!/bin/sh\necho 1000\n' >"$scratch/not-root"
chmod +x "$scratch/root" "$scratch/not-root"

expect "no tool" 1 "Debian 13 (clean, no locale): FAILED: not run:"
expect "no tool, left out on purpose" 0 "Debian 13 (clean, no locale): skipped: no chroot here" \
  POROG_CI_SKIP_DEBIAN13="no chroot here"
tool 0
ln -s "$scratch/not-root" "$scratch/bin/id"
expect "not root" 1 "Debian 13 (clean, no locale): FAILED: not run:"
ln -sf "$scratch/root" "$scratch/bin/id"
expect "both passed" 0 "Debian 13 (clean, no locale): passed"
tool 3
expect "Debian 13 failed" 1 "Debian 13 (clean, no locale): FAILED (exit code 3"
# The Windows exes built here go to the Debian 13 run, which reads them through UI Automation.
printf '#!/bin/sh\necho "$@" >"%s"\n' "$scratch/tool-args" >"$scratch/shared/tools/clean_debian.sh"
mkdir -p "$tree/build-windows/bin"
touch "$tree/build-windows/porog.exe" "$tree/build-windows/bin/uia_tree.exe"
expect "Windows exes built" 0 "Debian 13 (clean, no locale): passed"
for want in "--copy build-windows/porog.exe" "--copy build-windows/bin/uia_tree.exe" \
  "--env POROG_WINDOWS_EXES=/src"; do
  grep -qF -- "$want" "$scratch/tool-args" 2>/dev/null || {
    echo "FAIL: Windows exes built: the Debian 13 run was not given $want" >&2
    failures=$((failures + 1))
  }
done
[ "$failures" -eq 0 ]
