# Sourced by the scripts and tests that start the program on a private Xvfb:
#   trap stop_x_display EXIT; start_x_display; start_on_display COMMAND...; wait_for_form1 SECONDS
# stop_x_display ends the started command and then the server.

start_x_display() {
  coproc XVFB { exec Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 1280x1024x24 2>/dev/null; }
  local number
  # Xvfb picks a free display and writes its number once it accepts clients.
  read -t 20 -r number <&"${XVFB[0]}" || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}

# Starts the command in the background; its process id is in ON_DISPLAY_PID.
start_on_display() {
  "$@" >/dev/null 2>&1 &
  ON_DISPLAY_PID=$!
}

stop_x_display() {
  local pid
  for pid in "${ON_DISPLAY_PID:-}" "${XVFB_PID:-}"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# Waits, at most the given seconds, for a visible window called Form1 on the display.
wait_for_form1() {
  timeout "$1" xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null
}
