#!/usr/bin/env bash
# A Debian system of a chosen release in a folder, made with debootstrap (the minimal base, as a
# new container would be), and commands run inside it. The Linux build uses it to build on the
# oldest Debian it supports; the tests use it to run the program on clean systems.
#
#   scripts/debian-root.sh make SUITE ROOT [PACKAGE]...
#       makes ROOT (once: a ROOT that is complete is kept) and installs the packages in it
#   scripts/debian-root.sh run ROOT [--bind PATH]... [--env NAME=VALUE]... -- COMMAND [ARG]...
#       runs COMMAND in ROOT, as root, with no locale; every --bind PATH is the host's PATH, seen
#       at the same path inside
#
# Needs root (debootstrap, chroot, mount); mounts are undone when the command ends.
set -euo pipefail

main() {
[ "$(id -u)" -eq 0 ] || { echo "$0 needs root (debootstrap, chroot and mount): run it with sudo" >&2; exit 2; }
case "${1:-}" in
  make) shift; make_root "$@" ;;
  run) shift; run_in_root "$@" ;;
  *) echo "usage: $0 make SUITE ROOT [PACKAGE]... | run ROOT [--bind PATH]... [--env NAME=VALUE]... -- COMMAND..." >&2; exit 2 ;;
esac
}

# The Debian mirror the host uses, or Debian's own.
host_mirror() {
  local mirror
  mirror=$(grep -h -m1 '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' | head -n 1)
  [ -n "$mirror" ] || mirror=$(grep -h -m1 '^deb ' /etc/apt/sources.list 2>/dev/null | awk '{print $2}' | head -n 1)
  echo "${mirror:-http://deb.debian.org/debian}"
}

make_root() {
  local suite=$1 root=$2
  shift 2
  mkdir -p "$(dirname "$root")"
  exec 7>"$root.lock"
  flock 7
  if [ ! -f "$root/.complete" ]; then
    command -v debootstrap >/dev/null || apt-get install -y -q --no-install-recommends debootstrap >/dev/null ||
      { apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends debootstrap >/dev/null; }
    echo "Making a minimal Debian $suite in $root (once; log: $root.log)" >&2
    rm -rf "$root"
    debootstrap --variant=minbase "$suite" "$root" "$(host_mirror)" >"$root.log" 2>&1 ||
      { echo "debootstrap failed; the end of $root.log:" >&2; tail -n 20 "$root.log" >&2; exit 1; }
    # The security updates, as a maintained system of that release has them.
    echo "deb http://deb.debian.org/debian-security $suite-security main" >>"$root/etc/apt/sources.list"
    touch "$root/.complete"
  fi
  if [ $# -gt 0 ]; then
    local missing=() p
    for p in "$@"; do
      [ "$(chroot "$root" dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null)" = "ii " ] || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
      echo "Installing in $root: ${missing[*]}" >&2
      run_in_root "$root" -- sh -c 'apt-get update -q && apt-get install -y -q --no-install-recommends "$@"' sh \
        "${missing[@]}" >>"$root.log" 2>&1 ||
        { echo "installing failed; the end of $root.log:" >&2; tail -n 20 "$root.log" >&2; exit 1; }
    fi
  fi
}

run_in_root() {
  local root=$1 binds=() envs=() mounted=()
  shift
  while [ $# -gt 0 ]; do
    case "$1" in
      --bind) binds+=("$2"); shift 2 ;;
      --env) envs+=("$2"); shift 2 ;;
      --) shift; break ;;
      *) echo "run: unknown option $1" >&2; exit 2 ;;
    esac
  done
  [ -x "$root/bin/sh" ] || { echo "$root is not a Debian system" >&2; exit 2; }
  undo() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -R "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true; done
  }
  trap undo EXIT
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && mounted+=("$root/dev")
  local path
  for path in "${binds[@]}"; do
    mkdir -p "$root$path"
    mount --bind "$path" "$root$path" && mounted+=("$root$path")
  done
  local status=0
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive "${envs[@]}" "$@" || status=$?
  undo
  trap - EXIT
  return "$status"
}

main "$@"
exit
