#!/usr/bin/env bash
# Builds the Qt-free part of the program for Windows with MinGW-w64 (the network model, its
# tests, the Windows key state and its test) into build-mingw/ and runs the tests under Wine.
#
# Wine runs headless in a fresh prefix of its own under the temporary directory, removed at the
# end: a prefix needs symbolic links, sockets and the owner checks of an ordinary local file
# system, which the directory a checkout lives in need not be. One Wine server is kept running
# for the whole test run, so no test starts or stops it while another connects.
#
# Should Wine be unable to run even a trivial program built by the same compiler on this machine,
# the tests are not run: the script says so loudly, with what Wine printed, and the build alone
# is the check. A Windows program that Wine starts but that fails is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-mingw
mkdir -p "$build"
prefix=$(mktemp -d "${TMPDIR:-/tmp}/porog-wine.XXXXXX")
log="$build/wine.log"
: >"$log"

# No display: the tests open no window. Wine's .NET and HTML engines are never offered.
wine_env=(env -u DISPLAY -u WAYLAND_DISPLAY "WINEPREFIX=$prefix" WINEDEBUG=-all
  "WINEDLLOVERRIDES=mscoree,mshtml=")
finish() {
  "${wine_env[@]}" wineserver -k >/dev/null 2>&1 || true
  "${wine_env[@]}" wineserver -w >/dev/null 2>&1 || true
  rm -rf "$prefix"
}
trap finish EXIT

# The prefix is made while the build runs; nothing else starts Wine before it is ready.
echo "Making a Wine prefix in $prefix"
"${wine_env[@]}" wine wineboot --init >>"$log" 2>&1 &
wineboot_pid=$!

emulator=$(IFS=';'; echo "${wine_env[*]};wine")
cmake -S tests/windows -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" >/dev/null
cmake --build "$build" -j "$(nproc)"

wine_unusable() {
  echo "*** Wine cannot run Windows programs on this machine: $1" >&2
  echo "*** The Windows build compiled; its tests were NOT run. What Wine printed:" >&2
  sed 's/^/    /' "$log" >&2
  echo "    (prefix $prefix on $(stat -f -c %T "$prefix" 2>/dev/null || echo '?'), user $(id -u))" >&2
  exit 0
}
wait "$wineboot_pid" || wine_unusable "making the prefix failed"
# Let the first server save the new registry and leave, then keep one for the test run.
"${wine_env[@]}" wineserver -w >>"$log" 2>&1 || true
"${wine_env[@]}" wineserver -p >>"$log" 2>&1 || wine_unusable "its server did not start"

# A Windows console ends its lines with a carriage return.
probe_output=$("${wine_env[@]}" wine "$build/bin/wine_probe.exe" 2>>"$log" | tr -d '\r') || true
if [ "$probe_output" != "wine_probe ran" ]; then
  echo "wine_probe.exe printed: '$probe_output'" >>"$log"
  wine_unusable "a trivial program did not run"
fi

ctest --test-dir "$build" --no-tests=error --output-on-failure -j "$(nproc)" || {
  status=$?
  echo "What Wine printed while the prefix was made:" >&2
  sed 's/^/    /' "$log" >&2
  exit "$status"
}
