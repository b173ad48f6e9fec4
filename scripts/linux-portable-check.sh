#!/usr/bin/env bash
# Builds the self-contained Linux Porog (scripts/linux-portable.sh) and checks it: what it needs
# from the system (tests/portable/elf_check.sh), then, in clean Debian 11, 12 and 13 systems with
# only the libraries every X11 desktop has, the program's tests of behaviour and the per-user
# install (tests/portable/clean_system_test.sh). Every system is checked, whatever the ones
# before it gave.
#
# Needs root (the build and the clean systems are chroots) and the normal build in build/ with its
# tests (scripts/test.sh makes it first).
set -uo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "needs root (chroot): run it with sudo" >&2; exit 2; }
[ -x build/bin/program_e2e_test ] || { echo "the normal build in build/ with its tests is missing" >&2; exit 2; }
scripts/linux-portable.sh || { echo "FAIL: the self-contained build failed" >&2; exit 1; }
tarball=$(ls build-linux/porog-*-linux-x86_64.tar.gz)
name=$(basename "$tarball" .tar.gz)
status=0
tests/portable/elf_check.sh "build-linux/$name/porog" || status=1
for suite in bullseye bookworm trixie; do
  tests/portable/clean_system_test.sh "$suite" "$tarball" build || status=1
done
exit "$status"
