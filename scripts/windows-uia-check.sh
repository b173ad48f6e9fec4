#!/usr/bin/env bash
# Reads porog.exe's window as a Windows screen reader does, through UI Automation, under a Wine that
# has a UI Automation client (Wine 10, Debian 13's), while the program is driven with xdotool as a
# user would: cells placed, a link made and weighted, values typed into the inspector, a refusal,
# a cell removed. After each step the whole tree must read as expected.
#
# Usage: scripts/windows-uia-check.sh [FOLDER]
#   FOLDER holds porog.exe and uia_tree.exe (default: $POROG_WINDOWS_EXES, else build-windows/bin,
#   where the Windows build leaves both).
#
# Installs Wine, Xvfb and xdotool when missing. Runs on a private Xvfb in a fresh Wine prefix that
# is removed afterwards. A Wine without a UI Automation client (Wine 8) cannot check anything: the
# script then fails and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
exes=$(realpath "${1:-${POROG_WINDOWS_EXES:-build-windows/bin}}")
for exe in porog.exe uia_tree.exe; do
  [ -f "$exes/$exe" ] || { echo "*** $exes/$exe is missing: build the Windows program first" >&2; exit 1; }
done

missing=()
for p in wine wine64 xvfb xdotool; do
  [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null)" = "ii " ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  { "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null &&
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null; } ||
    { echo "*** installing ${missing[*]} failed" >&2; exit 1; }
fi

loader=wine
[ -x /usr/lib/wine/wine64 ] && loader=/usr/lib/wine/wine64
work=$(mktemp -d "${TMPDIR:-/tmp}/porog-uia.XXXXXX")
log="$work/wine.log"
wine_env=(env "WINEPREFIX=$work/prefix" WINEARCH=win64 "WINELOADER=$loader" WINEDEBUG=-all
  "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=")
limit() { timeout --kill-after=10 "$@"; }

. scripts/x_display.sh
finish() {
  stop_x_display
  limit 30 "${wine_env[@]}" wineserver -k >/dev/null 2>&1 || true
  limit 30 "${wine_env[@]}" wineserver -w >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT
start_x_display
unset QT_QPA_PLATFORM

fail() {
  echo "*** UI Automation check FAILED: $1" >&2
  if [ -s "$log" ]; then
    echo "*** What Wine printed:" >&2
    tail -n 40 "$log" | sed 's/^/    /' >&2
  fi
  exit 1
}

version=$("$loader" --version 2>/dev/null || echo '?')
echo "Making a Wine prefix ($version) in $work/prefix"
limit 300 "${wine_env[@]}" "$loader" wineboot --init </dev/null >>"$log" 2>&1 ||
  fail "making the Wine prefix failed"
limit 120 "${wine_env[@]}" wineserver -w >>"$log" 2>&1 || true

started=$SECONDS
start_on_display limit 600 "${wine_env[@]}" "$loader" "$exes/porog.exe"
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) ||
  fail "the window Form1 never appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y

# The tree as the client reads it now; its exit code is the client's.
read_tree() {
  (cd "$work" && limit 60 "${wine_env[@]}" "$loader" "$exes/uia_tree.exe" Form1 </dev/null \
    2>>"$log") | tr -d '\r'
}
tree=$(read_tree) || {
  status=$?
  [ "$status" -eq 2 ] && fail "this Wine ($version) has no UI Automation client; Wine 10 (Debian 13) has one"
  fail "the client could not read Form1's tree (exit code $status)"
}

# The window's own controls, always there (first the scroll area around the surface and its view,
# which have no name), and what follows them: the boxes in use, then the status line while it shows
# a refusal.
controls='Window	Form1
Group	
Group	
Pane	Сеть
Button	Запустить
Button	>
Text	Для активации:
Edit	Для активации:
Text	Активация:
Edit	Активация:
Edit	Номер ячейки для очереди
Button	Добавить'
reads=0
# expect WHAT LINE...: the tree must become the controls and then exactly these lines, within 20 s.
expect() {
  local what=$1 wanted deadline=$((SECONDS + 20))
  shift
  wanted=$(printf '%s\n' "$controls" "$@")
  while :; do
    tree=$(read_tree) || fail "the client failed while checking $what"
    reads=$((reads + 1))
    [ "$tree" = "$wanted" ] && { echo "ok: $what"; return 0; }
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.5
  done
  echo "*** $what: the tree read" >&2
  diff <(echo "$wanted") <(echo "$tree") | sed 's/^/    /' >&2 || true
  fail "$what"
}
# window_shown TITLE SECONDS: whether a visible window of that title appears in time. Titles are
# compared here, as bytes: xdotool's own matching depends on the locale.
window_shown() {
  local deadline=$((SECONDS + $2)) id
  while [ "$SECONDS" -lt "$deadline" ]; do
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && return 0
    done
    sleep 0.2
  done
  return 1
}
click() { xdotool mousemove "$((left + $1))" "$((top + $2))" click "$3"; }
type_into() {
  click "$1" "$2" 1
  xdotool key ctrl+a
  xdotool type --delay 30 "$3"
}

expect "the empty window offers no box"
echo "Form1 read $((SECONDS - started)) s after the start"
click 200 300 3
click 500 300 3
click 200 600 3
expect "three placed cells" \
  'Text	Ячейка 0: порог 2, активация 0' \
  'Text	Ячейка 1: порог 2, активация 0' \
  'Text	Ячейка 2: порог 2, активация 0'
click 212 312 1
click 512 312 1
expect "a link" \
  'Text	Ячейка 0: порог 2, активация 0' \
  'Text	Ячейка 1: порог 2, активация 0' \
  'Text	Ячейка 2: порог 2, активация 0' \
  'Text	Связь 0 → 1, вес 1'
click 362 312 3
window_shown "Вес связи" 20 || fail "the weight prompt never appeared"
sleep 0.3
xdotool type --delay 30 3
xdotool key Return
expect "a new weight" \
  'Text	Ячейка 0: порог 2, активация 0' \
  'Text	Ячейка 1: порог 2, активация 0' \
  'Text	Ячейка 2: порог 2, активация 0' \
  'Text	Связь 0 → 1, вес 3'
click 212 312 3
type_into 776 41 5 # "Активация:"
click 512 312 3
type_into 776 17 4 # "Для активации:"
expect "a new activation and threshold" \
  'Text	Ячейка 0: порог 2, активация 5' \
  'Text	Ячейка 1: порог 4, активация 0' \
  'Text	Ячейка 2: порог 2, активация 0' \
  'Text	Связь 0 → 1, вес 3'
click 184 20 1     # "Запустить": the wait list is empty and takes cells
type_into 684 65 x # the wait-list field
click 684 88 1     # "Добавить"
expect "a refusal in the status line" \
  'Text	Ячейка 0: порог 2, активация 5, жёлтая' \
  'Text	Ячейка 1: порог 4, активация 0, жёлтая' \
  'Text	Ячейка 2: порог 2, активация 0, жёлтая' \
  'Text	Связь 0 → 1, вес 3' \
  'Custom	Ячейка не добавлена в очередь: «x» не читается как номер ячейки.'
echo "The tree as read (control type, name; in the order of a walk down it):"
echo "$tree" | sed 's/^/    /'
xdotool mousemove "$((left + 212))" "$((top + 612))" click --repeat 2 --delay 80 1
expect "a removed cell, and the refusal gone" \
  'Text	Ячейка 0: порог 2, активация 5, жёлтая' \
  'Text	Ячейка 1: порог 4, активация 0, жёлтая' \
  'Text	Связь 0 → 1, вес 3'
kill -0 "$ON_DISPLAY_PID" 2>/dev/null || fail "porog.exe ended during the check"
echo "UI Automation check passed: $reads reads of the tree, $((SECONDS - started)) s"
