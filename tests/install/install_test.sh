#!/usr/bin/env bash
# Installs the build into an empty DESTDIR and checks that exactly the expected files land at
# their places, that the icons have their sizes, and that the installed program, started by its
# menu entry's Exec line, shows its window on a private X server.
set -euo pipefail
build=$1
id=io.github.porog.porog
here=$(dirname "$0")
source "$here/../../scripts/x_display.sh"
source "$here/png_size.sh"

root=$(mktemp -d)
trap 'stop_x_display; rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

icon_sizes=(16 22 24 32 48 64 128 256)
expected=(
  usr/bin/porog
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  usr/share/man/man1/porog.1.gz
  usr/share/doc/porog/copyright
  usr/share/doc/porog/changelog.gz
)
for size in "${icon_sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done

installed=$(cd "$root" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$installed" != "$wanted" ]; then
  echo "installed files differ from the expected ones (< installed, > expected):"
  diff <(echo "$installed") <(echo "$wanted") || true
  exit 1
fi

[ -x "$root/usr/bin/porog" ] || { echo "usr/bin/porog is not executable"; exit 1; }
for size in "${icon_sizes[@]}"; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(png_size "$png" || echo "no PNG")" = "$size x $size" ] ||
    { echo "$png is not a ${size}x$size PNG: $(png_size "$png" || echo "no PNG")"; exit 1; }
done
gzip -t "$root/usr/share/man/man1/porog.1.gz"
zcat "$root/usr/share/man/man1/porog.1.gz" | grep -q '^\.TH POROG 1 ' ||
  { echo "the manual page has no title line"; exit 1; }

# Start the program the way a menu would: the Exec line of the installed entry, found on PATH.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")
[ "$(sed -n 's/^Icon=//p' "$root/usr/share/applications/$id.desktop")" = "$id" ] ||
  { echo "the menu entry does not name the icon $id"; exit 1; }
export PATH="$root/usr/bin:$PATH"
[ "$(command -v "${exec_line%% *}")" = "$root/usr/bin/porog" ] ||
  { echo "Exec=$exec_line does not start the installed program"; exit 1; }

start_x_display
start_on_display $exec_line
wait_for_form1 30 || { echo "the installed program showed no window Form1"; exit 1; }
kill -0 "$ON_DISPLAY_PID" || { echo "the installed program ended"; exit 1; }
