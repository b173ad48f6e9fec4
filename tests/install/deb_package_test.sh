#!/usr/bin/env bash
# Makes the Debian package from the build the way a user would (cpack -G DEB) and checks its
# name, its control fields, its files and their modes, the binary, and lintian's verdict.
set -euo pipefail
build=$1
version=$2
id=io.github.porog.porog

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb="$out/porog_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no $deb; cpack made: $(ls "$out")"; exit 1; }

fail() { echo "$*"; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = porog ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" == "The Porog developers <"*@*">" ]] || fail "Maintainer: $(field Maintainer)"
[[ "$(field Description)" == "editor and step-by-step simulator for networks of threshold cells"$'\n'* ]] ||
  fail "Description: $(field Description)"
dpkg-deb -x "$deb" "$out/root"
binary="$out/root/usr/bin/porog"

# The libraries come from dpkg-shlibdeps; only the run-time plugin is named by hand. Every library
# the binary links must be named by the package that holds it on this system, whatever that
# package is called here (Debian 13 calls Qt's libqt6core6t64, for one).
depends=$(field Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ :(].*//' | sort -u)
named() { grep -qx -- "$1" <<<"$depends"; }
holder() {  # the package that installed the library at this path, under /usr or not
  local path=$1 candidate
  for candidate in "$path" "${path#/usr}" "/usr$path" "$(readlink -f "$path")"; do
    dpkg-query -S "$candidate" 2>/dev/null | sed -n '1s/[:,].*//p' | grep . && return 0
  done
  return 1
}
linked=$(LC_ALL=C readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ -n "$linked" ] || fail "usr/bin/porog names no libraries"
grep -q "^libQt6Widgets\\.so" <<<"$linked" ||
  fail "usr/bin/porog does not link Qt's widgets: $linked"
resolved=$(LC_ALL=C ldd "$binary")
for library in $linked; do
  path=$(awk -v lib="$library" '$1 == lib && $2 == "=>" { print $3 }' <<<"$resolved")
  [ -n "$path" ] && [ -e "$path" ] || fail "$library, which usr/bin/porog links, is not found here"
  package=$(holder "$path") || fail "no package holds $path ($library)"
  named "$package" || fail "Depends lacks $package, which holds $library: $(field Depends)"
done
named qt6-qpa-plugins || fail "Depends lacks qt6-qpa-plugins: $(field Depends)"

# Owners and modes: root everywhere, 0755 for folders and the program, 0644 for the rest.
while read -r mode owner _ _ _ path; do
  path=${path#./}
  [ "$owner" = root/root ] || fail "$path is owned by $owner"
  case "$mode" in
    d*) want=drwxr-xr-x ;;
    *) if [ "$path" = usr/bin/porog ]; then want=-rwxr-xr-x; else want=-rw-r--r--; fi ;;
  esac
  [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
done < <(dpkg-deb -c "$deb")

sections=$(readelf -S -W "$binary")
! grep -qE '\.(symtab|debug_info)\b' <<<"$sections" || fail "usr/bin/porog is not stripped"
! readelf -d "$binary" | grep -qE 'NEEDED.*lib(a|ub|t|l)san' || fail "usr/bin/porog is a sanitizer build"
gzip -t "$out/root/usr/share/man/man1/porog.1.gz"
head -n 1 "$out/root/usr/share/doc/porog/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "usr/share/doc/porog/copyright is not in the machine-readable format"
for path in "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"; do
  [ -f "$out/root/$path" ] || fail "the package lacks $path"
done

# No error and no warning from lintian (informational notes are allowed).
report=$(lintian --no-tag-display-limit "$deb" 2>&1 | grep -E '^[EW]: ' || true)
[ -z "$report" ] || fail "lintian: $report"
