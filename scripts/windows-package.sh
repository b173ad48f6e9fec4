#!/usr/bin/env bash
# Builds Porog for Windows and leaves in build-windows/:
#   porog.exe                      the program alone (a portable executable, no DLLs beside it)
#   porog-<version>-setup.exe      the installer: per user by default, for all users as a choice
#   porog-<version>-portable.zip   porog.exe, its licence and the licences of the Qt inside it
#
# The program is built with MinGW-w64 against a static Windows Qt made from Debian's own Qt
# source by scripts/windows-qt.sh (cached outside the checkout after the first run); the installer
# is made by CPack with Debian's NSIS. Any arguments are passed on to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
qt=$(scripts/windows-qt.sh | tail -n 1)
build=build-windows
# -O2, as the Linux builds: at -O3, MinGW's GCC 12 reports std::string members it inlines as
# maybe uninitialized, which the warnings-as-errors build refuses.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  "-DCMAKE_TOOLCHAIN_FILE=$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  "-DQT_CHAINLOAD_TOOLCHAIN_FILE=$PWD/cmake/mingw-w64.cmake" "$@" >/dev/null
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cmake --build "$build" -j "$jobs"
x86_64-w64-mingw32-strip -o "$build/porog.exe" "$build/bin/porog.exe"
(cd "$build" && cpack -G NSIS >/dev/null && cpack -G ZIP >/dev/null)
ls -l "$build"/porog.exe "$build"/porog-*-setup.exe "$build"/porog-*-portable.zip
