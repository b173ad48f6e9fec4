# Sourced by the tests that start the program: a private Xvfb, stopped when the test exits.
# Sets DISPLAY; the caller's EXIT trap must call stop_x_display.

start_x_display() {
  coproc XVFB { exec Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 1280x1024x24 2>/dev/null; }
  local number
  # Xvfb picks a free display and writes its number once it accepts clients.
  read -t 20 -r number <&"${XVFB[0]}" || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}

stop_x_display() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
}

# Waits, at most the given seconds, for a visible window called Form1 on the display.
wait_for_form1() {
  timeout "$1" xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null
}
