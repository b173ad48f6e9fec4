#!/usr/bin/env bash
# Takes the README's screenshot from the real program on a private Xvfb, driven with xdotool as a
# user would drive it: five cells, five links with weights typed into the weight prompt, one
# activation and one threshold typed into the inspector, a run started from cell 0, one step, and
# one more cell put on the wait list. The picture is taken once the cells show the run's colours
# and the window has stopped changing, so the same program always gives the same picture.
#
#   docs/take_screenshot.sh BIN-DIR OUT.png     (BIN-DIR holds porog and window_grab)
set -euo pipefail
bin=$1
out=$2
source "$(dirname "$0")/../scripts/x_display.sh"

trap stop_x_display EXIT
start_x_display
# The same texts and number format wherever the script runs.
start_on_display env LC_ALL=C.UTF-8 LANG=C.UTF-8 "$bin/porog"
program_pid=$ON_DISPLAY_PID
wait_for_form1 30 || { echo "the program showed no window Form1" >&2; exit 1; }
window=$(xdotool search --onlyvisible --name '^Form1$' | head -n 1)

# The program's visible windows: Form1, and the weight prompt while it is open.
visible_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }
wait_for_windows() {
  local deadline=$((SECONDS + 20))
  until [ "$(visible_windows)" -eq "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "expected $1 visible windows" >&2; exit 1; }
    sleep 0.05
  done
}
press() { xdotool mousemove --window "$window" "$1" "$2" click "$3"; }
type_text() { xdotool key --clearmodifiers ctrl+a type --delay 20 "$1"; }

xdotool windowfocus --sync "$window"

# Cells with their top-left corners here; the centre of each is 12.5 px further on.
cells=("160 330" "420 200" "420 470" "680 330" "170 610")
for cell in "${cells[@]}"; do press $cell 3; done
centre() { read -r x y <<<"${cells[$1]}"; echo "$((x + 12)) $((y + 12))"; }
link() { press $(centre "$1") 1; press $(centre "$2") 1; }
link 0 1
link 0 2
link 1 3
link 2 3
link 4 2
midpoint() {
  read -r ax ay <<<"$(centre "$1")"
  read -r bx by <<<"$(centre "$2")"
  echo "$(((ax + bx) / 2)) $(((ay + by) / 2))"
}
weigh() {
  press $(midpoint "$1" "$2") 3
  wait_for_windows 2
  prompt=$(xdotool search --onlyvisible --pid "$program_pid" | grep -vx "$window" | head -n 1)
  xdotool windowfocus --sync "$prompt"
  xdotool type --delay 20 "$3"
  xdotool key Return
  wait_for_windows 1
  xdotool windowfocus --sync "$window"
}
weigh 0 1 3
weigh 0 2 2
weigh 1 3 1
weigh 2 3 4
weigh 4 2 2

# The inspector: activation 5 for cell 0, then threshold 20 for cell 3, which stays shown.
press $(centre 0) 3
press 780 41 1
type_text 5
press $(centre 3) 3
press 780 17 1
type_text 20

press 184 20 1   # "Запустить"
press 684 65 1   # the start cell field
type_text 0
press 684 88 1   # "Добавить"
press 260 20 1   # ">"
press 684 65 1
type_text 4
press 684 88 1
xdotool mousemove --window "$window" 900 760

# Cell 0 fired (green); 1 and 2 wait, 3 was not reached (yellow); 4 was added since (blue).
expect=()
colours=(00ff00 ffff00 ffff00 ffff00 0000ff)
for k in "${!cells[@]}"; do
  read -r x y <<<"${cells[$k]}"
  expect+=("$((x + 20)),$((y + 20)),${colours[$k]}")
done
wait_for_windows 1
"$bin/window_grab" "$window" "$out" "${expect[@]}"
