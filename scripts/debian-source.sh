#!/usr/bin/env bash
# Fetches and unpacks one Debian source package of an exact version, once, and prints the folder
# it was unpacked to. The Qt builds (scripts/windows-qt.sh, scripts/linux-qt.sh) share the
# qt6-base source this way.
#
# The source comes from the Debian archive through `apt-get source`, which checks the signed
# Release file and every file's hash; apt runs on a private configuration (APT_CONFIG) holding
# only deb-src lines of the host's suite, so the machine's own sources and lists stay untouched.
# Nothing else is downloaded.
#
# The unpacked source is kept in
#   ${XDG_CACHE_HOME:-~/.cache}/porog/source/<package>-<version>/
# and reused while it is there (`.complete` in it is written last); a second run waits for the
# first on a lock. Its files are only read by the builds, which build in folders of their own.
#
# Usage: scripts/debian-source.sh PACKAGE VERSION
set -euo pipefail

main() {
[ $# -eq 2 ] || { echo "usage: $0 PACKAGE VERSION" >&2; exit 2; }
package=$1
version=$2
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/porog/source"
target="$cache_root/$package-$version"
mkdir -p "$cache_root"
exec 8>"$target.lock"
if ! flock -n 8; then
  echo "Another run is fetching $package $version; waiting for it" >&2
  flock 8
fi
if [ -f "$target/.complete" ]; then
  cat "$target/.complete"
  exit 0
fi

work="$target.fetch"
rm -rf "$target" "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/apt/sources.list.d"
log="$work/fetch.log"
echo "Fetching the Debian source of $package $version (log: $log)" >&2

. /etc/os-release
suite=$VERSION_CODENAME
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$work/apt/sources.list" <<SOURCES
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $suite-security main
SOURCES
cat >"$work/apt/apt.conf" <<CONF
Dir::Etc::SourceList "$work/apt/sources.list";
Dir::Etc::SourceParts "$work/apt/sources.list.d";
Dir::State::Lists "$work/apt/lists";
Dir::Cache "$work/apt";
Dir::Cache::Archives "$work/apt/archives";
Acquire::Languages "none";
APT::Sandbox::User "$(id -un)";
CONF
fail() {
  echo "Fetching $package $version failed: $1. The end of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
}
export APT_CONFIG="$work/apt/apt.conf"
apt-get update -q >>"$log" 2>&1 || fail "apt-get update on the private sources"
mkdir -p "$work/get"
(cd "$work/get" && apt-get source -q "$package=$version") >>"$log" 2>&1 ||
  fail "apt-get source $package=$version"
unset APT_CONFIG
unpacked=$(find "$work/get" -mindepth 1 -maxdepth 1 -type d | head -n 1)
[ -n "$unpacked" ] || fail "no source folder after apt-get source"
mv "$unpacked" "$target"
# The folder's path is written last: only a complete source has it.
echo "$target" >"$target/.complete"
rm -rf "$work"
echo "$target"
}
main "$@"
exit
