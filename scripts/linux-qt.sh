#!/usr/bin/env bash
# Builds the static Linux Qt that the self-contained Linux Porog (scripts/linux-portable.sh) links
# against, and prints its prefix.
#
# It is built on the oldest Debian the program supports, Debian 11 "bullseye" (glibc 2.31, GCC 10),
# in a minimal system of its own made by scripts/debian-root.sh, so that what is built there runs
# on every newer Linux. Debian 11 has no Qt 6: qtbase is built from Debian's own qt6-base source
# package of exactly the host's qt6-base-dev version, fetched by scripts/debian-source.sh (shared
# with the Windows Qt), as a static release of Core, Gui, Widgets and DBus with the xcb platform
# plugin and the AT-SPI accessibility bridge. Debian 11's CMake is too old for a static Qt, so the
# host's CMake is carried in, with its own libraries.
#
# Only what every X11 desktop has is taken from the system (libxcb and its extensions, libX11,
# libxkbcommon, fontconfig, FreeType, libdbus); what varies between distributions (PCRE2,
# HarfBuzz, libpng, zlib) is Qt's own copy, and ICU, glib, OpenGL and zstd are left out.
#
# Everything is kept outside the checkout, in ${XDG_CACHE_HOME:-~/.cache}/porog/:
#   root-bullseye-<hash>/          the build system (its packages decide the hash)
#   cmake-host-<version>/          the host's CMake, with its libraries, to run there
#   qt-linux-<Debian version>-<hash of the options>/   the Qt install
# each reused while it is there; `.complete` is written last. A second run waits for the first
# on a lock. The build folders are deleted after the install.
#
# Usage: scripts/linux-qt.sh          build if needed, then print the prefix
#        scripts/linux-qt.sh --path   print the prefix only, building nothing
#        scripts/linux-qt.sh --root   print the build system's folder only
#        scripts/linux-qt.sh --cmake  print the prefix of the CMake carried there only
# Needs root for the build system (chroot): run with sudo otherwise. POROG_QT_JOBS sets the
# build's parallel jobs (default: the number of cores, at most 8).
set -euo pipefail

main() {
project="$(cd "$(dirname "$0")/.." && pwd)"
suite=bullseye

qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null) || {
  echo "qt6-base-dev is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
}
# Qt 6.5 and later need libxcb-cursor for their xcb plugin, which is not among the libraries every
# X11 desktop has (nor does Debian 11 build them as configured here): the self-contained program
# is made from Debian 12's Qt 6.4.
case $qt_version in
  6.4.*) ;;
  *)
    echo "The self-contained build is made from Qt 6.4, Debian 12's qt6-base; this system has" \
      "$qt_version. Make it on Debian 12." >&2
    exit 1
    ;;
esac
cmake_version=$(dpkg-query -W -f='${source:Version}' cmake 2>/dev/null) || {
  echo "cmake is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
}

# The build system: the compiler and the development files of what the program may take from the
# system, and nothing else.
packages=(
  g++ make ninja-build pkg-config perl python3 file
  libx11-dev libx11-xcb-dev libxi-dev libxext-dev libxrender-dev
  libxcb1-dev libxcb-icccm4-dev libxcb-image0-dev libxcb-keysyms1-dev libxcb-randr0-dev
  libxcb-render-util0-dev libxcb-render0-dev libxcb-shape0-dev libxcb-shm0-dev libxcb-sync-dev
  libxcb-xfixes0-dev libxcb-xinerama0-dev libxcb-xkb-dev libxcb-xinput-dev libxcb-util0-dev
  libxkbcommon-dev libxkbcommon-x11-dev libfontconfig1-dev libfreetype6-dev libdbus-1-dev
  libatspi2.0-dev
)
# The smallest Qt the program needs: the xcb plugin, accessibility over D-Bus (the AT-SPI bridge
# takes only constants from libatspi's headers and links nothing of it), fonts from fontconfig,
# and no other platform, graphics API, image format or module.
options=(
  -release -static -nomake examples -nomake tests
  -xcb -xkbcommon -dbus-linked -feature-accessibility-atspi-bridge -fontconfig -system-freetype
  -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -qt-harfbuzz -no-icu -no-glib -no-zstd
  -no-opengl -no-feature-vulkan -no-feature-egl -no-linuxfb -no-feature-vnc -no-directfb
  -no-kms -no-gbm -no-eglfs -no-libinput -no-evdev -no-mtdev -no-tslib -no-libudev -no-gtk
  -no-feature-sessionmanager -no-feature-network -no-feature-sql -no-feature-printsupport
  -no-feature-concurrent -no-feature-xml -no-feature-testlib -no-feature-androiddeployqt
  -no-feature-gif -no-feature-ico
)
cmake_options=(-G Ninja)

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/porog"
root_key=$( (printf '%s\n' "$suite" "${packages[@]}") | sha256sum | cut -c1-12)
root="$cache_root/root-$suite-$root_key"
cmake_prefix="$cache_root/cmake-host-$cmake_version"
key=$( (printf '%s\n' "${options[@]}" "${cmake_options[@]}" "$root_key" "$cmake_version") |
  sha256sum | cut -c1-12)
prefix="$cache_root/qt-linux-$qt_version-$key"

case "${1:-}" in
  --path) echo "$prefix"; exit 0 ;;
  --root) echo "$root"; exit 0 ;;
  --cmake) echo "$cmake_prefix"; exit 0 ;;
esac
[ "$(id -u)" -eq 0 ] || {
  echo "$0 builds in a Debian $suite system of its own (chroot), which needs root: run it with sudo" >&2
  exit 2
}
jobs=${POROG_QT_JOBS:-$(nproc)}
[ -n "${POROG_QT_JOBS:-}" ] || [ "$jobs" -le 8 ] || jobs=8

mkdir -p "$cache_root"
exec 9>"$prefix.lock"
if ! flock -n 9; then
  echo "Another run is building $prefix; waiting for it" >&2
  flock 9
fi
started=$(date +%s)

"$project/scripts/debian-root.sh" make "$suite" "$root" "${packages[@]}"
root_run=("$project/scripts/debian-root.sh" run "$root" --bind "$cache_root" --)
in_root() { "${root_run[@]}" "$@"; }
made_root=$(date +%s)

if [ ! -f "$cmake_prefix/.complete" ]; then
  # Debian 11's CMake is too old for a static Qt and for Porog, and building one there costs more
  # than the Qt itself on two cores: the host's CMake is carried in instead, with the libraries it
  # links, host glibc and its loader included. Its ELF interpreter and RPATH name that folder (seen
  # at the same path inside), so it runs there with its own libraries, while what it starts (the
  # compiler, ninja) runs on the system's as usual.
  command -v patchelf >/dev/null || apt-get install -y -q --no-install-recommends patchelf >/dev/null ||
      { apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends patchelf >/dev/null; }
  cmake_binary=$(command -v cmake)
  loader=$(patchelf --print-interpreter "$cmake_binary")
  cmake_share=/usr/share/cmake-$(echo "$cmake_version" | cut -d. -f1,2)
  [ -d "$cmake_share" ] || { echo "no $cmake_share for the host's CMake" >&2; exit 1; }
  rm -rf "$cmake_prefix"
  mkdir -p "$cmake_prefix/bin" "$cmake_prefix/lib" "$cmake_prefix/share"
  cp "$cmake_binary" "$cmake_prefix/bin/cmake"
  ldd "$cmake_binary" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | xargs cp -L -t "$cmake_prefix/lib"
  cp -L "$loader" "$cmake_prefix/lib/"
  patchelf --set-interpreter "$cmake_prefix/lib/$(basename "$loader")" --force-rpath \
    --set-rpath "$cmake_prefix/lib" "$cmake_prefix/bin/cmake"
  cp -r "$cmake_share" "$cmake_prefix/share/"
  in_root "$cmake_prefix/bin/cmake" --version >/dev/null || {
    echo "The host's CMake does not run in the Debian $suite system" >&2
    exit 1
  }
  echo "$cmake_version" >"$cmake_prefix/.complete"
fi
made_cmake=$(date +%s)
# The build system and its CMake are checked on every run (the program is built there too); the
# Qt is built once.
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

qt_source=$("$project/scripts/debian-source.sh" qt6-base "$qt_version" | tail -n 1)
work="$prefix.build"
rm -rf "$prefix" "$work"
mkdir -p "$work/build"
log="$work/build.log"
echo "Building the Linux Qt $qt_version into $prefix with $jobs jobs (log: $log)" >&2
fail() {
  echo "The Linux Qt build failed: $1. The end of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
}
in_root env PATH="$cmake_prefix/bin:/usr/sbin:/usr/bin:/sbin:/bin" sh -c 'cd "$1" && shift && exec "$@"' sh \
  "$work/build" "$qt_source/configure" -prefix "$prefix" "${options[@]}" -- "${cmake_options[@]}" \
  >>"$log" 2>&1 || fail "configure"
configured=$(date +%s)
long_build "Linux Qt" "$log" "${root_run[@]}" "$cmake_prefix/bin/cmake" --build "$work/build" --parallel "$jobs" || fail "the build"
in_root "$cmake_prefix/bin/cmake" --install "$work/build" >>"$log" 2>&1 || fail "the install"
finished=$(date +%s)

printf 'qt6-base %s for x86_64-linux-gnu, built in Debian %s\n' "$qt_version" "$suite" >"$prefix/.complete.tmp"
printf 'build system %s s, carrying CMake in %s s, configure %s s, build and install %s s, with %s jobs\n' \
  "$((made_root - started))" "$((made_cmake - made_root))" "$((configured - made_cmake))" \
  "$((finished - configured))" "$jobs" >>"$prefix/.complete.tmp"
mv "$prefix/.complete.tmp" "$prefix/.complete"
rm -rf "$work"
cat "$prefix/.complete" >&2
echo "$prefix"
}
# long_build LABEL LOG COMMAND...: a long ninja build, its output to LOG, the console told how far
# it is at least once a minute (by scripts/ninja_progress.sh where the checkout has it).
long_build() {
  local label=$1 log=$2 pid status=0 waited=0
  shift 2
  if [ -x "$project/scripts/ninja_progress.sh" ]; then
    "$project/scripts/ninja_progress.sh" "$label" "$log" -- "$@"
    return
  fi
  "$@" >>"$log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    sleep 5
    waited=$((waited + 5))
    if [ $((waited % 60)) -eq 0 ]; then
      echo "$label: $(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -n 1) after $((waited / 60)) min" >&2
    fi
  done
  wait "$pid" || status=$?
  return "$status"
}

main "$@"
exit
