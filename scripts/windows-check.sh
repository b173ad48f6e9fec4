#!/usr/bin/env bash
# Builds Porog for Windows (scripts/windows-package.sh: porog.exe, its tests, the installer and
# the zip in build-windows/) and runs its tests under Wine: the model, editor and key-state tests,
# the whole program driven with xdotool, and the installer, silently, per user and for all users.
#
# Wine runs on a private Xvfb, in a fresh prefix of its own, build-windows/wine, made on every run
# while the build runs. One Wine server is kept for the whole test run, so that no test starts or
# stops it while another connects, and it is stopped before the script ends.
#
# Wine is an emulator outside this project. Should it be unable to start a trivial program built
# by the same compiler, the tests cannot run: the script fails and says so, with what Wine printed.
# A test program that cannot start or list its tests, or a test that fails, fails it too. Why it
# failed, in one line, also goes to the file POROG_STAGE_NOTE names, when set (scripts/test.sh
# puts it in its summary).
#
# POROG_WINE_LOADER runs the Windows programs with another loader than Wine's (for tests of this
# script: one that cannot start).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build-windows
prefix="$PWD/$build/wine"
log="$PWD/$build/wine.log"
mkdir -p "$build"
rm -rf "$prefix"
: >"$log"

# The 64-bit loader, whatever a 32-bit Wine beside it would make of the plain `wine` command.
loader=wine
[ -x /usr/lib/wine/wine64 ] && loader=/usr/lib/wine/wine64
loader=${POROG_WINE_LOADER:-$loader}
# Wine's .NET and HTML engines are never offered; its menu builder, which would copy Start-menu
# entries into the host's own menus, never runs.
wine_env=(env "WINEPREFIX=$prefix" WINEARCH=win64 "WINELOADER=$loader" WINEDEBUG=-all
  "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=")
. scripts/stage_note.sh
# No Wine process may hold the run up for long: each is given a time limit.
limit() { timeout --kill-after=10 "$@"; }

. scripts/x_display.sh
# The window of the program under test and Wine's own desktop need a display; the other tests
# open no window.
finish() {
  limit 30 "${wine_env[@]}" wineserver -k >/dev/null 2>&1 || true
  limit 30 "${wine_env[@]}" wineserver -w >/dev/null 2>&1 || true
  stop_x_display
}
trap finish EXIT
start_x_display
unset QT_QPA_PLATFORM

echo "Making a Wine prefix in $prefix"
limit 300 "${wine_env[@]}" "$loader" wineboot --init </dev/null >>"$log" 2>&1 &
wineboot_pid=$!

emulator=$(IFS=';'; echo "${wine_env[*]};$loader")
scripts/windows-package.sh "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" ||
  { stage_note "the Windows build failed"; exit 1; }

# Wine's first line of complaint for that line; its first line at all if none reads as one (Wine
# also says what it set up, as in "wine: created the configuration directory").
wine_words() {
  { grep -m 1 -i -E 'err|could not|cannot|failed|not found|no such|denied' "$log" ||
    grep -m 1 -v -e '^[[:space:]]*$' -e '^---' "$log" || true; } | cut -c1-160
}
wine_unusable() {
  echo "*** Wine cannot run Windows programs on this machine: $1." >&2
  echo "*** The Windows build compiled; its tests could NOT run. What Wine printed:" >&2
  sed 's/^/    /' "$log" >&2
  echo "    (Wine $("$loader" --version 2>/dev/null || echo '?'), prefix on" \
    "$(stat -f -c %T "$prefix" 2>/dev/null || echo '?'), user $(id -u), $(uname -srm))" >&2
  local words
  words=$(wine_words)
  stage_note "Wine cannot run Windows programs here, so no Windows test ran: $1${words:+: $words}"
  exit 1
}
failed() {
  echo "*** $1. What Wine printed:" >&2
  sed 's/^/    /' "$log" >&2
  stage_note "$1"
  exit 1
}
# Runs a Windows program in the given folder as CTest would; prints its output. Should it fail,
# it is run again with Wine's error messages on, into the log.
wine_run() {
  local dir=$1 status=0 output
  shift
  output=$(cd "$dir" && limit 120 "${wine_env[@]}" "$loader" "$@" </dev/null 2>>"$log") ||
    status=$?
  if [ "$status" -ne 0 ]; then
    echo "--- in $dir: $* (exit code $status); again with Wine's errors:" >>"$log"
    (cd "$dir" && limit 120 "${wine_env[@]}" WINEDEBUG=err+all,fixme-all "$loader" "$@" </dev/null \
      >>"$log" 2>&1) || true
  fi
  printf '%s' "$output" | tr -d '\r'
  return "$status"
}

wait "$wineboot_pid" || wine_unusable "making the prefix failed"
# Let the first server save the new registry and leave, then keep one for the test run.
limit 120 "${wine_env[@]}" wineserver -w >>"$log" 2>&1 || true
limit 60 "${wine_env[@]}" wineserver -p >>"$log" 2>&1 || wine_unusable "its server did not start"

bin="$PWD/$build/bin"
probe=$(wine_run "$build" "$bin/wine_probe.exe") || true
[ "$probe" = "wine_probe ran" ] || wine_unusable "a trivial program printed '$probe'"
# Wine runs programs: from here on, a test program that cannot start is a failing test. Each is
# listed once from the folder CTest lists it from, so that a failure shows Wine's own messages.
for program in "$bin"/*_test*.exe; do
  name=$(basename "$program" .exe)
  dir=$(dirname "$(find "$build/tests" -name "$name\[1\]_include.cmake" | head -n 1)")
  wine_run "$dir" "$program" --gtest_list_tests >/dev/null ||
    failed "$name.exe could not list its tests"
done

failed_list="$build/Testing/Temporary/LastTestsFailed.log"
rm -f "$failed_list"
# The failed tests whose program printed nothing at all: under a loaded machine Wine now and then
# ends a process before the program's own code runs, which no test program does on its own (each
# prints its first line at once). Only such tests are run once more, one at a time.
ended_before_start() {
  python3 - "$build/Testing/Temporary/LastTest.log" <<'PY'
import re, sys
log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
for name, output in re.findall(r"\n\d+/\d+ Test: ([^\n]*)\n(?:[^\n]*\n){3}Output:\n-+\n(.*?)<end of output>",
                               log, re.S):
    if output.strip() == "":
        print(name)
PY
}
ctest --test-dir "$build" --no-tests=error --output-on-failure --timeout 300 -j "$(nproc)" </dev/null ||
  {
    # CTest lists the tests that failed there, one "NUMBER:NAME" a line.
    failed_tests=$(sed 's/^[0-9]*://' "$failed_list" 2>/dev/null | sort)
    silent=$(ended_before_start 2>/dev/null | sort)
    if [ -n "$failed_tests" ] && [ -z "$(comm -23 <(echo "$failed_tests") <(echo "$silent"))" ] &&
      ctest --test-dir "$build" --rerun-failed --output-on-failure --timeout 300 -j 1 </dev/null; then
      echo "*** Wine ended these tests before their program started; run again, they passed:" \
        "$(echo "$failed_tests" | paste -sd ' ')" >&2
    else
      failed_tests=$(sed 's/^[0-9]*://' "$failed_list" 2>/dev/null | paste -sd ' ')
      stage_note "tests failed: ${failed_tests:-see above}"
      exit 1
    fi
  }
