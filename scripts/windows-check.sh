#!/usr/bin/env bash
# Builds the Qt-free part of the program for Windows with MinGW-w64 (the network model, its
# tests, the Windows key state and its test) into build-mingw/ and runs the tests under Wine.
#
# Wine runs headless in a fresh prefix of its own, build-mingw/wine, made on every run while the
# build runs. One Wine server is kept for the whole test run, so that no test starts or stops it
# while another connects, and it is stopped before the script ends.
#
# Wine is an emulator outside this project. Should it be unable to start a trivial program built
# by the same compiler, or to list the tests, on this machine, the tests are not run: the script
# says so loudly, with what Wine printed, and the build alone is the check. A test that runs and
# fails is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-mingw
prefix="$PWD/$build/wine"
log="$PWD/$build/wine.log"
mkdir -p "$build"
rm -rf "$prefix"
: >"$log"

# The 64-bit loader, whatever a 32-bit Wine beside it would make of the plain `wine` command.
loader=wine
[ -x /usr/lib/wine/wine64 ] && loader=/usr/lib/wine/wine64
# Wine's .NET and HTML engines are never offered.
wine_env=(env -u WAYLAND_DISPLAY "WINEPREFIX=$prefix" WINEARCH=win64
  "WINELOADER=$loader" WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")
# No Wine process may hold the run up for long: each is given a time limit.
limit() { timeout --kill-after=10 "$@"; }
# The raw keyboard tests need windows, and windows a display: a private Xvfb.
. scripts/x_display.sh
finish() {
  limit 30 "${wine_env[@]}" wineserver -k >/dev/null 2>&1 || true
  limit 30 "${wine_env[@]}" wineserver -w >/dev/null 2>&1 || true
  stop_x_display
}
trap finish EXIT
start_x_display

echo "Making a Wine prefix in $prefix"
limit 300 "${wine_env[@]}" "$loader" wineboot --init </dev/null >>"$log" 2>&1 &
wineboot_pid=$!

emulator=$(IFS=';'; echo "${wine_env[*]};$loader")
cmake -S tests/windows -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" >/dev/null
cmake --build "$build" -j "$(nproc)"

wine_unusable() {
  echo "*** Wine cannot run Windows programs on this machine: $1." >&2
  echo "*** The Windows build compiled; its tests were NOT run. What Wine printed:" >&2
  sed 's/^/    /' "$log" >&2
  echo "    (Wine $("$loader" --version 2>/dev/null || echo '?'), prefix on" \
    "$(stat -f -c %T "$prefix" 2>/dev/null || echo '?'), user $(id -u), $(uname -srm))" >&2
  exit 0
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
# Each test program is listed from the folder CTest lists it from.
wine_run "$build/tests/model" "$bin/model_tests.exe" --gtest_list_tests >/dev/null ||
  wine_unusable "model_tests.exe could not list its tests"
wine_run "$build" "$bin/windows_key_state_tests.exe" --gtest_list_tests >/dev/null ||
  wine_unusable "windows_key_state_tests.exe could not list its tests"
wine_run "$build" "$bin/raw_keyboard_tests.exe" --gtest_list_tests >/dev/null ||
  wine_unusable "raw_keyboard_tests.exe could not list its tests"

ctest --test-dir "$build" --no-tests=error --output-on-failure --timeout 300 -j "$(nproc)" </dev/null
