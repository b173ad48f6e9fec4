#!/usr/bin/env bash
# Installs, from Debian's packages and only when missing, everything the build, the
# tests and the program need. Quick when everything is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  clang libclang-rt-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libx11-dev libxi-dev libxtst-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool xauth x11-xkb-utils xkb-data
  fonts-liberation fonts-dejavu-core fontconfig
  g++-mingw-w64-x86-64-posix wine wine64 googletest
  dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  librsvg2-bin desktop-file-utils appstream dpkg-dev file lintian
  nsis icoutils zip unzip python3-xlib
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
