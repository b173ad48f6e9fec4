#!/usr/bin/env bash
# Checks that a self-contained Linux porog needs from the system only glibc 2.31 or older and the
# X11, fontconfig, FreeType and D-Bus libraries every X11 desktop has: no Qt, ICU, PCRE2,
# HarfBuzz, libpng or zlib, and no shared libstdc++ or libgcc. Prints what it found, one
# "name: value" a line.
#
# Usage: tests/portable/elf_check.sh PROGRAM
set -euo pipefail
program=$1
export LC_ALL=C
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort)
# Every GLIBC_ version the program's symbols ask for, highest last.
glibc=$(readelf -V "$program" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -u -V | tail -n 1)
echo "needed: $(echo "$needed" | paste -sd ' ')"
echo "glibc: $glibc"
status=0
while read -r library; do
  case "$library" in
    libQt6* | libicu* | libpcre2* | libharfbuzz* | libpng* | libz.so* | libstdc++* | libgcc_s* | libzstd* | libglib* | libGL* | libEGL* | libOpenGL*)
      echo "FAIL: needs $library from the system, which should be built in" >&2
      status=1
      ;;
  esac
done <<<"$needed"
if [ -z "$glibc" ] || [ "$(printf '%s\n' "$glibc" 2.31 | sort -V | tail -n 1)" != 2.31 ]; then
  echo "FAIL: needs glibc ${glibc:-(none found)}, newer than 2.31" >&2
  status=1
fi
exit "$status"
