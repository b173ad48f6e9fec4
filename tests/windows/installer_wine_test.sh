#!/usr/bin/env bash
# The installer under Wine, run silently (/S) as a school's administrator would script it: per
# user (the default), then for all users (/AllUsers). Each time: the files, the Start-menu entry
# and the uninstall entry where that mode puts them and nowhere else, the installed program
# starts, and its uninstaller (as the entry calls it) removes all of it. Before that, with Wine
# pretending to be Windows 7, the installer refuses to install at all.
#
# Usage: installer_wine_test.sh SETUP.exe EMULATOR...   (EMULATOR: the command that runs it; its
# environment names WINEPREFIX). Needs the X display the Windows check started.
set -euo pipefail
setup=$1
shift
emulator=("$@")
prefix=$(printf '%s\n' "${emulator[@]}" | sed -n 's/^WINEPREFIX=//p')
[ -n "$prefix" ] || { echo "no WINEPREFIX in the emulator command" >&2; exit 2; }
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Porog'
failures=0

limit() { timeout --kill-after=10 "$@"; }
wine() { limit 120 "${emulator[@]}" "$@" </dev/null; }
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
# A value of the uninstall entry in HKCU or HKLM, or nothing (status 1) when it is not there.
entry_value() {
  wine reg query "$1\\$key" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p" | grep .
}
unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# Waits at most the given seconds for a condition.
wait_until() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}
gone() { [ ! -e "$1" ]; }
no_entry() { ! entry_value "$1" DisplayName >/dev/null; }

check_mode() {
  local mode=$1 hive=$2 other=$3 start_menu=$4
  shift 4
  echo "--- $mode: $setup $*"
  wine "$setup" /S "$@" || { fail "$mode: the installer exited with $?"; return; }

  local location uninstall folder
  location=$(entry_value "$hive" InstallLocation) || { fail "$mode: no uninstall entry in $hive"; return; }
  entry_value "$other" DisplayName >/dev/null && fail "$mode: an uninstall entry in $other too"
  [ "$(entry_value "$hive" DisplayName)" = Porog ] || fail "$mode: the entry's name is not Porog"
  uninstall=$(entry_value "$hive" UninstallString) || fail "$mode: the entry has no UninstallString"
  folder=$(unix_path "$location")
  echo "installed in $location ($folder)"
  case "$mode" in
    "per user") [[ "$location" == *'\AppData\Local\Programs\Porog' ]] ||
      fail "$mode: installed in $location, not the user's programs folder" ;;
    "all users") [[ "$location" == *'\Program Files\Porog' ]] ||
      fail "$mode: installed in $location, not Program Files" ;;
  esac
  for file in porog.exe LICENSE.txt QT-LICENSE.txt LGPL-3.0.txt GPL-3.0.txt uninstall.exe; do
    [ -f "$folder/$file" ] || fail "$mode: $file is missing"
  done
  local shortcut
  shortcut=$(find "$prefix/drive_c" -path "*/$start_menu/Porog.lnk" | head -n 1)
  [ -n "$shortcut" ] || fail "$mode: no Start-menu entry under $start_menu"
  [ "$(find "$prefix/drive_c" -name Porog.lnk | wc -l)" -eq 1 ] ||
    fail "$mode: Start-menu entries elsewhere too: $(find "$prefix/drive_c" -name Porog.lnk)"

  # The installed program starts.
  timeout --kill-after=10 300 "${emulator[@]}" "$folder/porog.exe" </dev/null >/dev/null 2>&1 &
  local program=$!
  limit 60 xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null ||
    fail "$mode: the installed program showed no Form1"
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  wait_until 30 bash -c "! xdotool search --onlyvisible --name '^Form1$' >/dev/null" ||
    fail "$mode: Form1 stayed after the program was ended"

  # The uninstaller, as the installed programs list calls it, silently. It runs on from a copy of
  # itself in the temporary folder, so its work is waited for.
  local command
  eval "command=($uninstall)"
  wine "${command[@]}" /S || fail "$mode: the uninstaller exited with $?"
  wait_until 60 gone "$folder" || fail "$mode: $folder is still there: $(ls -A "$folder")"
  [ -z "$shortcut" ] || wait_until 10 gone "$shortcut" || fail "$mode: the Start-menu entry is left"
  wait_until 10 no_entry "$hive" || fail "$mode: the uninstall entry is left"
}

# Wine pretends to be the Windows version winecfg sets; the version the prefix had is put back.
windows_version() { wine winecfg -v "$@" 2>/dev/null | tr -d '\r'; }
version_before=$(windows_version)
trap '[ -z "$version_before" ] || windows_version "$version_before" >/dev/null' EXIT

# Windows 7: refused before anything is installed, with a non-zero exit code when silent. Wine
# gives the Windows exit code (ERROR_OLD_WIN_VERSION, 1150) to Linux in 8 bits: 126.
check_refused() {
  echo "--- Windows 7: $setup /S $*"
  windows_version win7 >/dev/null
  local status=0
  wine "$setup" /S "$@" || status=$?
  echo "exit code $status"
  [ "$status" -ne 0 ] || fail "Windows 7 $*: the installer exited with 0"
  local hive left
  for hive in HKCU HKLM; do
    entry_value "$hive" DisplayName >/dev/null && fail "Windows 7 $*: an uninstall entry in $hive"
  done
  left=$(find "$prefix/drive_c" -iname '*porog*' -o -iname 'uninstall.exe')
  [ -z "$left" ] || fail "Windows 7 $*: files left: $left"
}
check_refused
check_refused /AllUsers

windows_version win10 >/dev/null
check_mode "per user" HKCU HKLM "AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
check_mode "all users" HKLM HKCU "ProgramData/Microsoft/Windows/Start Menu/Programs" /AllUsers

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "the installer installs and uninstalls per user and for all users"
