#!/usr/bin/env bash
# Builds one self-contained Porog for x86-64 Linux and leaves in build-linux/
#   porog-<version>-linux-x86_64.tar.gz
# which unpacks to one folder: `porog` (runs from any folder, a USB stick included), install.sh
# (the per-user install, without root), the menu entry and icon, a short README.txt in Russian,
# and the licences of Porog and of the Qt inside it.
#
# The program is built in a Debian 11 system of its own against the static Qt that
# scripts/linux-qt.sh makes there (both cached outside the checkout after the first run), with
# libstdc++ and libgcc linked in, so that it needs from the system only glibc 2.31 or newer and
# the X11, fontconfig, FreeType and D-Bus libraries every X11 desktop has.
#
# Needs root for that system (chroot): run as a user, it asks sudo, and what it makes belongs to
# the user afterwards. Any arguments are passed on to CMake's configure step.
set -euo pipefail

main() {
project="$(cd "$(dirname "$0")/.." && pwd)"
cd "$project"
if [ "$(id -u)" -ne 0 ]; then
  exec sudo env HOME="$HOME" XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}" \
    POROG_QT_JOBS="${POROG_QT_JOBS:-}" POROG_OWNER="$(id -u):$(id -g)" "$project/scripts/linux-portable.sh" "$@"
fi
[ -n "${POROG_QT_JOBS:-}" ] || unset POROG_QT_JOBS
scripts/install-deps.sh run

qt=$(scripts/linux-qt.sh | tail -n 1)
root=$(scripts/linux-qt.sh --root)
cmake=$(scripts/linux-qt.sh --cmake)/bin/cmake
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/porog"
version=$(sed -n 's/^project(porog VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
qt_version=$(sed -n 's/^set(QT_REPO_MODULE_VERSION "\(.*\)")/\1/p' "$qt/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake" 2>/dev/null || true)
[ -n "$qt_version" ] || qt_version=$(basename "$qt" | sed 's/^qt-linux-\([0-9.]*\).*/\1/')
out="$project/build-linux"
build="$out/build"
name="porog-$version-linux-x86_64"
# A build folder made with another Qt or CMake would keep their paths in its cache.
[ "$(cat "$out/build.tools" 2>/dev/null)" = "$qt $cmake" ] || rm -rf "$build"
mkdir -p "$build"
echo "$qt $cmake" >"$out/build.tools"

# Qt's Russian translation, built into the program where the build takes it.
translation=()
if [ -f /usr/share/qt6/translations/qtbase_ru.qm ]; then
  cp /usr/share/qt6/translations/qtbase_ru.qm "$out/qtbase_ru.qm"
  translation=("-DPOROG_QTBASE_RU_QM=$out/qtbase_ru.qm")
fi

in_root() { scripts/debian-root.sh run "$root" --bind "$cache_root" --bind "$project" -- "$@"; }
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
# The static Qt's plugins (xcb, the accessibility bridge's D-Bus) come in through their CMake
# packages; GCC's run-time libraries are linked in, as Debian 11's may be older than the system's.
in_root "$cmake" -S "$project" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_PREFIX_PATH=$qt" -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF -DBUILD_TESTING=OFF -DPOROG_WERROR=ON \
  "-DCMAKE_EXE_LINKER_FLAGS=-static-libstdc++ -static-libgcc" "${translation[@]}" "$@" >/dev/null
in_root "$cmake" --build "$build" --target porog -j "$jobs"

stage="$out/$name"
rm -rf "$stage" "$out/$name.tar.gz"
mkdir -p "$stage"
in_root strip -o "$stage/porog" "$build/bin/porog"
cp linux/install.sh "$stage/install.sh"
cp linux/README.txt "$stage/README.txt"
cp data/io.github.porog.porog.desktop data/icons/io.github.porog.porog.svg "$stage/"
cp LICENSE "$stage/LICENSE"
sed "s/@QT_VERSION@/$qt_version/g" linux/QT-LICENSE.txt.in >"$stage/QT-LICENSE.txt"
cp /usr/share/common-licenses/LGPL-3 "$stage/LGPL-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/GPL-3.0.txt"
chmod 755 "$stage/porog" "$stage/install.sh"
chmod 644 "$stage"/*.desktop "$stage"/*.svg "$stage"/*.txt "$stage/LICENSE"
# The same files give the same archive: names sorted, owner and times fixed.
tar -C "$out" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$(git log -1 --format=%ct 2>/dev/null || echo 0)" \
  -cf - "$name" | gzip -9 -n >"$out/$name.tar.gz"
[ -z "${POROG_OWNER:-}" ] || chown -R "$POROG_OWNER" "$out" "$qt" "$(dirname "$cmake")/.."
ls -l "$stage/porog" "$out/$name.tar.gz"
}
main "$@"
exit
