#!/usr/bin/env bash
# Builds the Windows Qt that porog.exe and its Windows tests link against, and prints its prefix.
#
# Debian ships no Qt for MinGW, so qtbase is cross-built from Debian's own qt6-base source package
# of exactly the host's qt6-base-dev version (its moc, rcc and uic are the host tools), as a static
# release of Core, Gui, Widgets and Test with the windows and offscreen platform plugins.
#
# The source comes from the Debian archive through `apt-get source` (which checks the signed
# Release file and every file's hash), fetched once by scripts/debian-source.sh and shared with
# the Linux Qt of scripts/linux-qt.sh. Nothing else is downloaded.
#
# The install is relocatable and is kept outside the checkout, in
#   ${XDG_CACHE_HOME:-~/.cache}/porog/qt-windows-<Debian version>-<hash of the options>/
# and reused while it is there. `.complete` in it is written only once the install finished, so
# another script may wait for that file; a second run of this script waits for the first on a
# lock. The build folder is deleted after the install.
#
# Usage: scripts/windows-qt.sh          build if needed, then print the prefix
#        scripts/windows-qt.sh --path   print the prefix only, building nothing
# POROG_QT_JOBS sets the build's parallel jobs (default: the number of cores, at most 8).
set -euo pipefail

# All of it in one function, read whole before it runs: the build takes long, and the checkout may
# change under it meanwhile.
main() {
project="$(cd "$(dirname "$0")/.." && pwd)"
toolchain="$project/cmake/mingw-w64.cmake"

qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null) || {
  echo "qt6-base-dev is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
}
upstream=${qt_version%%+*}

# The smallest Qt the program needs. Three options are forced: Debian's source lacks the tablet
# files that the windows plugin needs (tabletevent); without the bundled FreeType there is no
# offscreen plugin; without Direct2D, DirectWrite 3 leaves a link error in Qt 6.4.
options=(
  -release -static -static-runtime -qt-host-path /usr -nomake examples -nomake tests
  -no-dbus -no-opengl -no-feature-vulkan -no-icu -no-glib -no-feature-network -no-feature-sql
  -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-feature-tabletevent
  -no-feature-androiddeployqt -no-feature-direct2d -no-feature-directwrite3 -qt-zlib -qt-pcre
  -qt-libpng -no-libjpeg -qt-harfbuzz -qt-freetype -no-fontconfig
)
# From Qt 6.8 on, the Windows font code needs DirectWrite, and DirectWrite needs Direct2D to
# compile (its font-file loader is defined only with both): there both stay in.
case $upstream in
  6.4.*) ;;
  *)
    kept=()
    for option in "${options[@]}"; do
      case $option in -no-feature-direct2d | -no-feature-directwrite3) ;; *) kept+=("$option") ;; esac
    done
    options=("${kept[@]}")
    ;;
esac
cmake_options=(-G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

# The key covers what decides the result: the options, the toolchain file's text (not its path,
# which differs between checkouts) and the compiler.
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)
key=$( (printf '%s\n' "${options[@]}" "${cmake_options[@]}" "$compiler" upstream="$upstream"
  cat "$toolchain") | sha256sum | cut -c1-12)
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/porog"
prefix="$cache_root/qt-windows-$qt_version-$key"

if [ "${1:-}" = --path ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache_root"
exec 9>"$prefix.lock"
if ! flock -n 9; then
  echo "Another run is building $prefix; waiting for it" >&2
  flock 9
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

jobs=${POROG_QT_JOBS:-$(nproc)}
[ -n "${POROG_QT_JOBS:-}" ] || [ "$jobs" -le 8 ] || jobs=8
work="$prefix.build"
rm -rf "$prefix" "$work"
mkdir -p "$work"
log="$work/build.log"
started=$(date +%s)
echo "Building the Windows Qt $qt_version into $prefix with $jobs jobs (log: $log)" >&2
fail() {
  echo "The Windows Qt build failed: $1. The end of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
}
source_dir=$("$project/scripts/debian-source.sh" qt6-base "$qt_version" | tail -n 1) ||
  fail "fetching the source of qt6-base $qt_version"
fetched=$(date +%s)

mkdir -p "$work/build"
# The two long steps report their progress; each prints the end of the log should it fail.
progress="$project/scripts/ninja_progress.sh"
(cd "$work/build" && "$progress" "Windows Qt: configure" "$log" -- "$source_dir/configure" \
  -prefix "$prefix" "${options[@]}" -- "${cmake_options[@]}" "-DCMAKE_TOOLCHAIN_FILE=$toolchain") ||
  exit 1
"$progress" "Windows Qt: build" "$log" -- cmake --build "$work/build" --parallel "$jobs" || exit 1
cmake --install "$work/build" >>"$log" 2>&1 || fail "the install"
finished=$(date +%s)

printf 'qt6-base %s for x86_64-w64-mingw32 (%s)\nfetched in %s s, built and installed in %s s with %s jobs\n' \
  "$qt_version" "$compiler" "$((fetched - started))" "$((finished - fetched))" "$jobs" \
  >"$prefix/.complete"
rm -rf "$work"
cat "$prefix/.complete" >&2
echo "$prefix"
}
main "$@"
exit
