#!/bin/bash
# Builds the Debian package with CPack, checks its file list and dependencies, validates its
# desktop entry, unpacks it into a temporary root and starts the unpacked program on a private Xvfb.
# Usage: package_test.sh NATIVE-BUILD-DIR
set -euo pipefail
build=$1
here=$(dirname "$0")
# The virtual display and the window and pixel helpers that the run script also uses.
# shellcheck source=tools/lib/display.sh
. "$here/../../tools/lib/display.sh"

work=$(mktemp -d /tmp/kintrel-qt-deb.XXXXXX)
kintrel_at_exit "rm -rf '$work'"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/package/kintrel_${version}_amd64.deb"
rm -f "$deb"
(cd "$build" && cpack --config CPackConfig.cmake >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
[ -f "$deb" ] || { ls "$build/package" || true; echo "FAIL: no $deb"; exit 1; }
echo "ok: built $(basename "$deb")"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/files.txt"
# The hicolor sizes, as src/qt/CMakeLists.txt lists them, and the scalable drawing.
sizes=(16 22 24 32 48 64 128 256 512)
expected=./usr/bin/kintrel$'\n'./usr/share/applications/kintrel.desktop
expected+=$'\n'./usr/share/icons/hicolor/scalable/apps/kintrel.svg
for size in "${sizes[@]}"; do
    expected+=$'\n'"./usr/share/icons/hicolor/${size}x$size/apps/kintrel.png"
done
if [ "$(cat "$work/files.txt")" != "$(sort <<<"$expected")" ]; then
    echo "FAIL: the package holds:"
    cat "$work/files.txt"
    exit 1
fi
echo "ok: file list"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-dejavu-core \
    fonts-liberation; do
    grep -q "\b$needed\b" <<<"$depends" || { echo "FAIL: Depends lacks $needed: $depends"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || { echo "FAIL: architecture"; exit 1; }
echo "ok: Depends: $depends"

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/kintrel.desktop" ||
    { echo "FAIL: desktop-file-validate"; exit 1; }
for size in "${sizes[@]}"; do
    got=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x$size/apps/kintrel.png")
    [ "$got" = "${size}x$size" ] || { echo "FAIL: icon $size is $got"; exit 1; }
done
got=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/scalable/apps/kintrel.svg")
[ "$got" = 256x256 ] || { echo "FAIL: the scalable icon reads as $got"; exit 1; }
echo "ok: desktop entry and icons"

kintrel_display_start
pid=''
end_game() { [ -z "$pid" ] || kill "$pid" 2>/dev/null; }
kintrel_at_exit end_game
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
"$root/usr/bin/kintrel" </dev/null >"$work/out.txt" 2>&1 &
pid=$!
wid=$(kintrel_wait_window kintrel)
[ -n "$wid" ] || { cat "$work/out.txt"; echo "FAIL: the unpacked program showed no window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 300)) $((Y + 300)) key Escape
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "FAIL: Escape did not end the program"; exit 1; fi
wait "$pid" && status=0 || status=$?
pid=
[ "$status" = 0 ] || { cat "$work/out.txt"; echo "FAIL: exit status $status"; exit 1; }
grep -qx 'Level=0' "$XDG_CONFIG_HOME/Tallow Brightmesh/kintrel.conf" ||
    { echo "FAIL: no level stored"; exit 1; }
echo "ok: the unpacked program started, showed its window and ended on Escape"
