#!/bin/bash
# Builds the game and starts it, the same way for each target: install what it needs, build it,
# start it on your display; with no display, open it headless, save a screenshot of the first
# painted board and close it the way a player would.
# Usage: tools/run.sh [--native | --windows | --web] [ARGUMENTS...]   (native by default;
# the arguments go to the desktop game)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/common.sh
. tools/lib/common.sh
# shellcheck source=tools/lib/e2e.sh
. tools/lib/e2e.sh
KINTREL_FAIL_PREFIX=run:
build=$KINTREL_BUILD_ROOT

target=native
case "${1:-}" in
--native) shift ;;
--windows) target=windows && shift ;;
--web) target=web && shift ;;
-h | --help)
    sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
    ;;
esac

# The desktop game (native or under Wine) on the virtual display: waits for its first painted
# board, saves it, then presses Escape and expects a clean end.
shoot_desktop_game() { # SHOT COMMAND...
    local shot=$1 window='' X Y WIDTH HEIGHT
    shift
    "$@" </dev/null >/dev/null 2>&1 &
    game=$!
    kintrel_end_at_exit game
    if ! kintrel_wait_window '[Kk]intrel' 60 "$game" >/dev/null; then
        ! kintrel_process_ended "$game" || kintrel_fail "the game ended before it showed its window"
        kintrel_fail "the game showed no window within a minute"
    fi
    kintrel_until 600 first_board_painted ||
        kintrel_fail "the first board was not painted within a minute"
    echo "run: the first painted board is in $shot"
    # With no window manager the keys go to the window under the pointer.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 3)) key Escape
    kintrel_await_end game 20 ||
        kintrel_fail "the game did not close on Escape and had to be killed"
    [ "$KINTREL_STATUS" -eq 0 ] || kintrel_fail "the game ended with status $KINTREL_STATUS"
    echo "run: the game closed cleanly"
}

# True once the game's window shows its board: a point of its upper middle has turned black. The
# caller's window and shot take the window's id and its picture. Only this game's windows, looked
# up afresh each time: Wine may replace a window's X counterpart while it sets the window up.
first_board_painted() {
    local w h pixel
    ! kintrel_process_ended "$game" ||
        kintrel_fail "the game ended before it painted its first board"
    window=$(kintrel_find_window '[Kk]intrel' "$game") || return 1
    import -window "$window" "$shot" 2>/dev/null || return 1
    read -r w h < <(identify -format '%w %h\n' "$shot")
    pixel=$(convert "$shot" -format "%[pixel:p{$((w / 3)),$((h / 3))}]" info:)
    case "$pixel" in srgb\(0,0,0\) | black) return 0 ;; esac
    return 1
}

# The native desktop game on Qt 6: needs only the native toolchain and Qt (no Wine, no MinGW).
native_setup() { kintrel_install native qt; }
native_build() { kintrel_build native -- kintrel; }
native_start() { exec "$build/native/src/qt/kintrel" "$@"; }
native_headless() {
    kintrel_display_start
    shoot_desktop_game "$build/kintrel-first-board.png" "$build/native/src/qt/kintrel" "$@"
}

# kintrel.exe under Wine, in the player's own prefix apart from the tests', so that the level
# setting survives.
exe="$build/win/src/win32/app/kintrel.exe"
windows_setup() { kintrel_install win; }
windows_build() {
    kintrel_build win -- kintrel
    # shellcheck source=tools/lib/wine-env.sh
    . tools/lib/wine-env.sh
}
windows_start() {
    kintrel_wine_env "$build/play"
    kintrel_prepare_prefix
    exec wine "$exe" "$@"
}
windows_headless() {
    kintrel_wine_start "$build/play"
    shoot_desktop_game "$build/kintrel-first-board.png" wine "$exe" "$@"
}

# The page: build/web/site served on 127.0.0.1 (on KINTREL_WEB_PORT).
port=$KINTREL_WEB_PORT
web_setup() {
    # shellcheck source=tools/lib/web-env.sh
    . tools/lib/web-env.sh
    kintrel_web_setup
}
web_build() { kintrel_web_build; }
web_start() {
    local site url
    site="$(kintrel_tree_dir web)/site"
    echo "run: the page is built in $site; any static server can serve that folder"
    coproc server { exec node tools/web/serve.mjs "$site" "$port"; }
    # The server prints its URL once it listens.
    read -r url <&"${server[0]}" || kintrel_fail "the server did not start on port $port"
    echo "run: serving $url until Ctrl-C"
    if command -v xdg-open >/dev/null 2>&1; then
        xdg-open "$url" >/dev/null 2>&1 &
    fi
    # shellcheck disable=SC2154 # coproc sets server_PID
    wait "$server_PID"
}
web_headless() {
    kintrel_web_npm
    local shot="$build/kintrel-web-first-board.png"
    node tests/web/first-board.mjs "$(kintrel_tree_dir web)/site" "$port" "$shot"
    echo "run: the first painted board is in $shot"
}

"${target}_setup"
"${target}_build"
if kintrel_have_display; then
    "${target}_start" "$@"
    exit
fi
echo "run: no display found; opening the game headless"
"${target}_headless" "$@"
