#!/bin/bash
# Builds the game and starts it: the native Qt game by default, with --windows kintrel.exe under
# Wine (on your display, or headless with a screenshot of the first painted board), or with --web
# the browser page.
set -euo pipefail
cd "$(dirname "$0")/.."
# The browser build: builds the page and serves it on 127.0.0.1 (tools/run-web.sh).
if [ "${1:-}" = "--web" ]; then
    exec tools/run-web.sh
fi
# The native Qt game unless the Win32 build under Wine is asked for.
[ "${1:-}" = --windows ] || exec tools/run-native.sh "$@"
root="$PWD"
build="${KINTREL_BUILD_ROOT:-$root/build}"

tools/setup.sh
cmake -S . -B "$build/win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/win" --target kintrel
exe="$build/win/src/win32/app/kintrel.exe"

. tools/wine-env.sh
# The player's own prefix, apart from the tests', so that the level setting survives.
kintrel_wine_env "$build/play"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    kintrel_prepare_prefix
    exec wine "$exe"
fi

echo "run: no display found; opening the game on a virtual display"
trap kintrel_wine_stop EXIT
kintrel_start_display
kintrel_end_server
kintrel_prepare_prefix unmanaged
kintrel_end_server
wineserver -p </dev/null >/dev/null 2>&1
wine "$exe" </dev/null >/dev/null 2>&1 &
game=$!
# Only this game's windows: Wine may replace a window's X counterpart while it sets it up, so
# look it up afresh each time.
game_window() { xdotool search --onlyvisible --pid "$game" --name '^kintrel$' 2>/dev/null | tail -n 1 || true; }
fail() {
    echo "run: $*" >&2
    kill "$game" 2>/dev/null || true
    exit 1
}
shot="$build/kintrel-first-board.png"
# The board is painted once the middle of the window turns black; wait for that.
painted=no
for _ in $(seq 600); do
    kill -0 "$game" 2>/dev/null || fail "the game ended before it painted its first board"
    window=$(game_window)
    if [ -n "$window" ] && import -window "$window" "$shot" 2>/dev/null; then
        read -r w h < <(identify -format '%w %h\n' "$shot")
        pixel=$(convert "$shot" -format "%[pixel:p{$((w / 3)),$((h / 3))}]" info:)
        case "$pixel" in srgb\(0,0,0\) | black) painted=yes && break ;; esac
    fi
    sleep 0.1
done
[ "$painted" = yes ] || fail "the first board was not painted within a minute"
echo "run: the first painted board is in $shot"
# Escape leaves the game the way a player would; the game has the keyboard focus.
xdotool key Escape
if ! timeout 20 tail --pid="$game" -f /dev/null; then
    fail "the game did not close on Escape and had to be killed"
fi
wait "$game" || fail "the game ended with status $?"
echo "run: the game closed cleanly"
