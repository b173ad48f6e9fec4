#!/usr/bin/env bash
# Builds the Qt-free part of the program for Windows with MinGW-w64 (the network model, its
# tests, the Windows key state and its test) into build-mingw/ and runs the tests under Wine.
# Wine runs headless in a prefix of its own under build-mingw/; it is made on the first run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-mingw
mkdir -p "$build"
prefix="$PWD/$build/wine"

# No display: the tests open no window. Wine's .NET and HTML engines are never offered.
wine_env=(env -u DISPLAY -u WAYLAND_DISPLAY "WINEPREFIX=$prefix" WINEDEBUG=-all
  "WINEDLLOVERRIDES=mscoree,mshtml=")
if [ ! -f "$prefix/system.reg" ]; then
  echo "Making the Wine prefix in $prefix"
  if ! "${wine_env[@]}" wine wineboot --init >"$build/wineboot.log" 2>&1; then
    cat "$build/wineboot.log" >&2
    exit 1
  fi
  "${wine_env[@]}" wineserver --wait
fi

emulator=$(IFS=';'; echo "${wine_env[*]};wine")
cmake -S tests/windows -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" >/dev/null
cmake --build "$build" -j "$(nproc)"
# Start Wine's server and services once, rather than in every test process at the same time.
"${wine_env[@]}" wine cmd /c exit
ctest --test-dir "$build" --no-tests=error --output-on-failure -j "$(nproc)"
