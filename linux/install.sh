#!/bin/sh
# Устанавливает Порог только для себя, без прав администратора: программу в ~/.local/bin,
# ярлык меню и значок в ~/.local/share. «./install.sh --uninstall» убирает всё, что он поставил.
set -eu

app_id=io.github.porog.porog
here=$(cd "$(dirname "$0")" && pwd)
bin_dir="$HOME/.local/bin"
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}"
case "$data_dir" in /*) ;; *) data_dir="$HOME/.local/share" ;; esac
program="$bin_dir/porog"
entry="$data_dir/applications/$app_id.desktop"
icon="$data_dir/icons/hicolor/scalable/apps/$app_id.svg"

case "${1:-}" in
  "") ;;
  --uninstall)
    rm -f "$program" "$entry" "$icon"
    echo "Порог удалён: $program, $entry, $icon"
    exit 0
    ;;
  *)
    echo "Использование: $0 [--uninstall]" >&2
    exit 2
    ;;
esac

for f in porog "$app_id.desktop" "$app_id.svg"; do
  [ -f "$here/$f" ] || { echo "Не найден файл $here/$f: распакуйте архив целиком" >&2; exit 1; }
done

# Each file is copied beside its place and then renamed over it, so a Porog that is running keeps
# its old file and a half-copied one is never left in place.
put() { # put SOURCE TARGET MODE
  mkdir -p "$(dirname "$2")"
  cp "$1" "$2.new"
  chmod "$3" "$2.new"
  mv -f "$2.new" "$2"
}

# The menu entry names the program by its full path: ~/.local/bin is not on every desktop's PATH.
# Inside a quoted Exec argument ", `, $ and \ are escaped with a backslash, and % is doubled.
quoted=$(printf '%s' "$program" | sed -e 's/[\\"`$]/\\\\&/g' -e 's/%/%%/g')
tmp_entry=$(mktemp)
trap 'rm -f "$tmp_entry"' EXIT
POROG_EXEC=$quoted awk '/^Exec=/ { print "Exec=\"" ENVIRON["POROG_EXEC"] "\""; next } { print }' \
  "$here/$app_id.desktop" >"$tmp_entry"

if [ "$here/porog" != "$program" ]; then
  put "$here/porog" "$program" 755
fi
put "$tmp_entry" "$entry" 644
put "$here/$app_id.svg" "$icon" 644
# Menus notice the new entry by the folder's change; the icon folder is touched for the same reason.
touch "$data_dir/applications" "$data_dir/icons/hicolor" 2>/dev/null || true

echo "Порог установлен для пользователя $(id -un): он появится в меню приложений."
echo "Программа: $program"
case ":${PATH:-}:" in
  *":$bin_dir:"*) ;;
  *) echo "Папки $bin_dir нет в PATH: из терминала запускайте $program" ;;
esac
echo "Удаление: $0 --uninstall"
