#!/usr/bin/env bash
# Builds the Qt-free part of the program for Windows with MinGW-w64 (the network model, its
# tests, the Windows key state and its test) into build-mingw/ and runs the tests under Wine.
# Wine runs headless in a prefix of its own under build-mingw/; it is made on the first run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-mingw
mkdir -p "$build"
prefix="$PWD/$build/wine"
prefix_ready="$build/wine-prefix-ready"

# No display: the tests open no window. Wine's .NET and HTML engines are never offered.
wine_env=(env -u DISPLAY -u WAYLAND_DISPLAY "WINEPREFIX=$prefix" WINEDEBUG=-all
  "WINEDLLOVERRIDES=mscoree,mshtml=")
# The prefix is made while the build runs; nothing starts Wine before the tests do.
wineboot_pid=
if [ ! -f "$prefix_ready" ]; then
  echo "Making the Wine prefix in $prefix"
  "${wine_env[@]}" wine wineboot --init >"$build/wineboot.log" 2>&1 &
  wineboot_pid=$!
fi

emulator=$(IFS=';'; echo "${wine_env[*]};wine")
cmake -S tests/windows -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ -n "$wineboot_pid" ] && ! wait "$wineboot_pid"; then
  cat "$build/wineboot.log" >&2
  exit 1
fi
touch "$prefix_ready"
# Start Wine's server and services once, rather than in every test process at the same time.
"${wine_env[@]}" wine cmd /c exit
ctest --test-dir "$build" --no-tests=error --output-on-failure -j "$(nproc)"
