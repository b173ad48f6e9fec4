#!/usr/bin/env bash
# Installs, from Debian's packages and only when missing, what the program needs to be built and
# run (`scripts/install-deps.sh run`), or that and everything the tests need (no argument). Quick
# when everything is already there.
set -euo pipefail
. "$(dirname "$0")/stage_note.sh"

# Building and running the program: the compiler, CMake, Qt with its Russian translation (built
# into the program), X11 with XInput 2 for the key state, and the fonts the window is drawn in.
run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libxcb1-dev libxcb-xkb-dev libxcb-xinput-dev libfontconfig-dev
  fonts-liberation fonts-dejavu-core
)
# The tests, the sanitizer and fuzz builds, the Windows check (with Wine's own fonts, which Wine
# only recommends), the icons, the validators and the package.
test_packages=(
  clang libclang-rt-dev
  libx11-dev libxi-dev libxtst-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool xauth x11-xkb-utils x11-xserver-utils xkb-data fontconfig
  g++-mingw-w64-x86-64-posix wine wine64 fonts-wine googletest
  dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  librsvg2-bin desktop-file-utils appstream dpkg-dev lintian
  nsis icoutils zip unzip python3-xlib openbox
)

case "${1:-all}" in
  run) packages=("${run_packages[@]}") ;;
  all) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null)" != "ii " ]; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

# apt's own output, thousands of lines on a fresh machine, goes to a log; the console gets what
# was installed, or where to look when it failed.
log=${POROG_APT_LOG:-$(cd "$(dirname "$0")/.." && pwd)/build/apt.log}
mkdir -p "$(dirname "$log")"
: >"$log"
echo "Installing ${missing[*]} and what they need (apt's output: $log)"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
# Installed packages and their sizes in KiB, one "NAME SIZE" a line, to tell what apt added.
installed() {
  dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package} ${Installed-Size}\n' |
    awk '$1 == "ii" { print $2, $3 + 0 }' | sort
}
before=$(installed)
# Another apt (an update running in the background) is waited for, not taken as a failure.
apt=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600)
if ! "${apt[@]}" update >>"$log" 2>&1 ||
  ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >>"$log" 2>&1; then
  echo "Installing the packages failed. The end of $log:" >&2
  tail -n 20 "$log" | sed 's/^/    /' >&2
  echo "(the whole of apt's output is in $log)" >&2
  stage_note "apt could not install the packages; see $log"
  exit 1
fi
comm -13 <(printf '%s\n' "$before") <(installed) |
  awk '{ n++; kib += $2 } END { printf "Installed %d packages, %.0f MB\n", n, kib / 1024 }'
