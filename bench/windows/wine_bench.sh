# Sourced by the Windows measurement scripts, from the project's root: a Wine prefix of their own
# (build-windows/wine-bench, kept between runs), a private Xvfb, and a Wine server for the run,
# all ended when the script exits.
loader=wine
[ -x /usr/lib/wine/wine64 ] && loader=/usr/lib/wine/wine64
export WINEPREFIX="$PWD/build-windows/wine-bench" WINEARCH=win64 WINELOADER=$loader WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
limit() { timeout --kill-after=10 "$@"; }
. scripts/x_display.sh
finish() {
  limit 30 wineserver -k >/dev/null 2>&1 || true
  stop_x_display
}
trap finish EXIT
start_x_display
unset QT_QPA_PLATFORM
[ -d "$WINEPREFIX" ] || limit 300 "$loader" wineboot --init </dev/null >/dev/null 2>&1
limit 60 wineserver -p
