#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build and once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the program, built for Windows, under
# Wine; then the self-contained Linux build in clean Debian 11, 12 and 13 systems; then fuzzes
# the number readers. Every stage runs, whatever the ones before it gave; a line for each stage
# ends the run, and the command fails if any stage failed. A stage is a command run by `stage`;
# one whose tests could not run has failed, never passed.
#
# POROG_SKIP_WINDOWS=REASON leaves the Windows stage out and gives REASON in its line (CI runs
# that stage once, not on every system it checks). The Windows program is then read as a screen
# reader reads it, through UI Automation, which needs Wine 10 (Debian 13): the exes just built, or
# those in the folder POROG_WINDOWS_EXES names (porog.exe and uia_tree.exe, built elsewhere).
# POROG_SKIP_PORTABLE=REASON does the same for the self-contained Linux stage, which needs root
# and is skipped, saying so, without it.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
summary=()
failures=0

# stage NAME COMMAND...: runs the command and records how it went. Why it failed, in one line,
# comes from `why`, which a function may set, or from the file POROG_STAGE_NOTE names, which a
# script may write; else it is the exit code.
stage() {
  local name=$1 start=$SECONDS status=0
  shift
  echo "=== $name ==="
  why=
  POROG_STAGE_NOTE=$(mktemp)
  export POROG_STAGE_NOTE
  "$@" || status=$?
  [ -n "$why" ] || why=$(head -n 1 "$POROG_STAGE_NOTE")
  rm -f "$POROG_STAGE_NOTE"
  unset POROG_STAGE_NOTE
  local took="$((SECONDS - start)) s"
  if [ "$status" -eq 0 ]; then
    summary+=("$name: passed ($took)")
  else
    failures=$((failures + 1))
    summary+=("$name: FAILED: ${why:-exit code $status} ($took)")
  fi
}

# skipped NAME REASON: a stage left out on purpose, and why.
skipped() {
  echo "=== $1: skipped: $2 ==="
  summary+=("$1: skipped: $2")
}

# preset_build PRESET FOLDER: a build from a preset, and its tests.
preset_build() {
  local preset=$1 failed_list="$2/Testing/Temporary/LastTestsFailed.log" failed
  cmake --preset "$preset" >/dev/null || { why="configuring failed"; return 1; }
  cmake --build --preset "$preset" -j "$jobs" || { why="the build failed"; return 1; }
  rm -f "$failed_list"
  ctest --preset "$preset" -j "$jobs" && return 0
  # CTest lists the tests that failed there, one "NUMBER:NAME" a line.
  failed=$(sed 's/^[0-9]*://' "$failed_list" 2>/dev/null | paste -sd ' ')
  why="tests failed: ${failed:-see above}"
  return 1
}

stage "dependencies" scripts/install-deps.sh
stage "default build" preset_build default build
stage "sanitizer build" preset_build asan build-asan
if [ -n "${POROG_SKIP_WINDOWS:-}" ]; then
  # The one way to leave it out on purpose; a Wine that cannot run programs fails the stage.
  skipped "Windows build (MinGW-w64, Wine)" "$POROG_SKIP_WINDOWS"
else
  stage "Windows build (MinGW-w64, Wine)" scripts/windows-check.sh
fi
wine_major=$(dpkg-query -W -f='${Version}' wine 2>/dev/null | cut -d. -f1)
uia="Windows accessibility (Wine 10)"
if [ -n "${POROG_WINDOWS_EXES:-}" ]; then
  stage "$uia" scripts/windows-uia-check.sh "$POROG_WINDOWS_EXES"
elif [ -n "${POROG_SKIP_WINDOWS:-}" ]; then
  summary+=("$uia: skipped: no Windows build in this run")
elif [ "${wine_major:-0}" -lt 10 ] 2>/dev/null; then
  summary+=("$uia: skipped: Wine ${wine_major:-?} has no UI Automation client (CI runs it on Debian 13)")
else
  stage "$uia" scripts/windows-uia-check.sh build-windows/bin
fi
portable="self-contained Linux build (clean Debian 11, 12, 13)"
if [ -n "${POROG_SKIP_PORTABLE:-}" ]; then
  summary+=("$portable: skipped: $POROG_SKIP_PORTABLE")
elif [ "$(id -u)" -ne 0 ]; then
  summary+=("$portable: skipped: needs root for its chroots (sudo scripts/linux-portable-check.sh runs it)")
elif ! dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null | grep -q '^6\.4\.'; then
  summary+=("$portable: skipped: it is made from Debian 12's Qt 6.4, and this system has another Qt (CI makes it on Debian 12)")
else
  stage "$portable" scripts/linux-portable-check.sh
fi
stage "readers fuzz" scripts/fuzz.sh

echo "=== summary ==="
printf '%s\n' "${summary[@]}"
[ "$failures" -eq 0 ]
