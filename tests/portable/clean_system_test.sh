#!/usr/bin/env bash
# The self-contained Linux Porog on a clean Debian of one release, with only the libraries every
# X11 desktop has installed: the unpacked program runs the program's own tests of behaviour (it
# opens Form1, a right press places a cell, N and L from the global key state place and link
# cells, its AT-SPI names can be read), and install.sh, run as a plain user, makes a valid menu
# entry and takes all of it away again with --uninstall.
#
# The X server, xdotool and the AT-SPI reader run here; only the program runs in the clean
# system, which shares /tmp (the X and D-Bus sockets) with this one.
#
# Usage: tests/portable/clean_system_test.sh SUITE TARBALL BUILD
#   BUILD is the normal build folder whose program_e2e_test and small_screen_e2e_test are used.
# Needs root (debootstrap, chroot, mount).
set -euo pipefail
suite=$1
tarball=$(realpath "$2")
build=$(realpath "$3")
project="$(cd "$(dirname "$0")/../.." && pwd)"

# What the program may need from the system, and nothing else.
libraries=(
  libx11-6 libx11-xcb1 libxcb1 libxcb-icccm4 libxcb-image0 libxcb-keysyms1 libxcb-randr0
  libxcb-render-util0 libxcb-shape0 libxcb-shm0 libxcb-sync1 libxcb-xfixes0 libxcb-xinerama0
  libxcb-xkb1 libxcb-xinput0 libxkbcommon0 libxkbcommon-x11-0 libxext6 libxrender1
  libfontconfig1 libfreetype6 libdbus-1-3 fonts-dejavu-core
)
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/porog"
base="$cache_root/root-$suite-clean-$( (printf '%s\n' "${libraries[@]}") | sha256sum | cut -c1-12)"
"$project/scripts/debian-root.sh" make "$suite" "$base" "${libraries[@]}"

# A fresh copy for every run, so nothing of one run is seen by the next.
root=$(mktemp -d /var/tmp/porog-clean-$suite.XXXXXX)
runtime=
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -R "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true; done
  rm -rf --one-file-system "$root" "$root.program" "$runtime"
}
trap cleanup EXIT
cp -a "$base/." "$root/"
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && mounted+=("$root/dev")
mount --bind /tmp "$root/tmp" && mounted+=("$root/tmp")
# The sockets of the accessibility bus go to XDG_RUNTIME_DIR (else to ~/.cache): a private one
# in the shared /tmp, so that the program in the clean system reaches them.
runtime=$(mktemp -d /tmp/porog-runtime.XXXXXX)
export XDG_RUNTIME_DIR=$runtime
mkdir -p "$root/opt"
tar -xzf "$tarball" -C "$root/opt"
unpacked=$(find "$root/opt" -mindepth 1 -maxdepth 1 -type d -name 'porog-*' | head -n 1)
[ -x "$unpacked/porog" ] || { echo "FAIL: no porog in $tarball" >&2; exit 1; }
inside=${unpacked#"$root"}

# The program as the tests start it: a wrapper that becomes the program in the clean system (so
# the process the tests watch and stop is the program's), with only the tests' variables.
cat >"$root.program" <<WRAPPER
#!/bin/sh
set --
for name in DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_LINUX_ACCESSIBILITY_ALWAYS_ON DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR; do
  eval "value=\\\${\$name-}"
  [ -z "\$value" ] || set -- "\$@" "\$name=\$value"
done
exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/bin:/bin "\$@" "$inside/porog"
WRAPPER
chmod 755 "$root.program"

failures=()
echo "--- Debian $suite: the program's tests of behaviour against $inside/porog"
POROG_PROGRAM="$root.program" "$build/bin/program_e2e_test" || failures+=("program_e2e_test")
POROG_PROGRAM="$root.program" "$build/bin/small_screen_e2e_test" || failures+=("small_screen_e2e_test")
dbus-run-session -- /usr/bin/python3 "$project/tests/e2e/accessibility_e2e.py" "$root.program" ||
  failures+=("accessibility_e2e.py")

echo "--- Debian $suite: install.sh as a plain user"
chroot "$root" useradd --create-home --shell /bin/sh pupil
home="$root/home/pupil"
as_pupil() { chroot --userspec=pupil:pupil "$root" /usr/bin/env -i HOME=/home/pupil PATH=/usr/bin:/bin "$@"; }
before=$(cd "$home" && find . -mindepth 1 | sort)
entry="$home/.local/share/applications/io.github.porog.porog.desktop"
if ! as_pupil sh "$inside/install.sh"; then
  failures+=("install.sh failed")
elif [ ! -f "$entry" ] || ! desktop-file-validate "$entry"; then
  failures+=("install.sh made no valid menu entry")
elif [ "$(sed -n 's/^Exec=//p' "$entry")" != '"/home/pupil/.local/bin/porog"' ] ||
  ! cmp -s "$unpacked/porog" "$home/.local/bin/porog" || ! as_pupil test -x /home/pupil/.local/bin/porog ||
  [ ! -f "$home/.local/share/icons/hicolor/scalable/apps/io.github.porog.porog.svg" ]; then
  failures+=("install.sh left the program, its entry or its icon out")
fi
as_pupil sh "$inside/install.sh" --uninstall || failures+=("install.sh --uninstall failed")
# The folders it made may stay (other programs use them); no file of it may.
left=$(cd "$home" && comm -13 <(echo "$before") <(find . -mindepth 1 -type f | sort))
[ -z "$left" ] || failures+=("--uninstall left $(echo "$left" | paste -sd ' ')")

if [ ${#failures[@]} -gt 0 ]; then
  printf 'FAIL (Debian %s): %s\n' "$suite" "${failures[@]}" >&2
  exit 1
fi
echo "Debian $suite: passed"
