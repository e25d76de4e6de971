#!/bin/bash
# Builds the native Qt game and starts it: on your display, or headless with a screenshot of the
# first painted board. Installs only what the native build needs (no Wine, no MinGW).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${KINTREL_BUILD_ROOT:-$root/build}"

tools/setup.sh native
cmake -S . -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build/native" --target kintrel
game="$build/native/src/qt/kintrel"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$game" "$@"
fi

echo "run: no display found; opening the game on a virtual display"
. tests/qt/xvfb.sh
pid=
fail() {
    echo "run: $*" >&2
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    exit 1
}
trap kintrel_xvfb_stop EXIT
kintrel_xvfb_start || fail "Xvfb did not start"
"$game" </dev/null >/dev/null 2>&1 &
pid=$!
window=$(kintrel_wait_window kintrel) || true
[ -n "$window" ] || fail "the game showed no window"
shot="$build/kintrel-first-board.png"
# The board is painted once the middle of the window turns black; wait for that.
painted=no
for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || fail "the game ended before it painted its first board"
    if import -window "$window" "$shot" 2>/dev/null; then
        read -r w h < <(identify -format '%w %h\n' "$shot")
        pixel=$(convert "$shot" -format "%[pixel:p{$((w / 3)),$((h / 3))}]" info:)
        case "$pixel" in srgb\(0,0,0\) | black) painted=yes && break ;; esac
    fi
    sleep 0.1
done
[ "$painted" = yes ] || fail "the first board was not painted within half a minute"
echo "run: the first painted board is in $shot"
# Escape leaves the game the way a player would: the pointer over the window gives it the keys.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 3)) key Escape
if ! timeout 20 tail --pid="$pid" -f /dev/null; then
    fail "the game did not close on Escape and had to be killed"
fi
wait "$pid" || fail "the game ended with status $?"
echo "run: the game closed cleanly"
