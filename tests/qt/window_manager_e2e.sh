#!/bin/bash
# The real program on small virtual screens, with no window manager and under openbox: the window
# and its frame inside the screen, decorations, the help picture as a modal transient of the game,
# and a close request (the manager's close box, or a task bar's close) that ends the game cleanly
# with the level stored.
# Usage: window_manager_e2e.sh PATH-TO-KINTREL PATH-TO-X_CLOSE_REQUEST
set -euo pipefail
game=$1
close_request=$2
here=$(dirname "$0")
# The work folder, failing, clean-up at exit and the display, as the run script has them.
# shellcheck source=tools/lib/e2e.sh
. "$here/../../tools/lib/e2e.sh"

command -v openbox >/dev/null || kintrel_skip "openbox is not installed (package set 'desktop')"

kintrel_work_start qt-wm
work=$KINTREL_WORK
kintrel_end_at_exit pid wm

# "L, R, T, B" of the frame the manager drew around WINDOW, empty while it has none.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p'
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
game_windows() { xdotool search --onlyvisible --pid "$pid" --name '^Kintrel$' 2>/dev/null || true; }
other_window() { game_windows | grep -vx "$1" | head -n 1; }
help_open() { [ -n "$(other_window "$1")" ]; }
help_closed() { [ -z "$(other_window "$1")" ]; }
has_frame() { [ -n "$(frame_extents "$1")" ]; }
# X Y WIDTH HEIGHT of a window's client area on the screen. (xdotool's geometry adds the frame's
# offset once more when a manager has reparented the window.)
client_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
        /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}'
}

one_round() { # MANAGER(none|openbox) SCREEN(WxH)
    local manager=$1 screen=$2 wid help sw sh X Y WIDTH HEIGHT hx hy l=0 r=0 t=0 b=0
    round="$manager at $screen"
    # Every failure names the round it happened in.
    KINTREL_FAIL_PREFIX="FAIL ($round):"
    kintrel_display_start "$screen"
    sw=${screen%x*} sh=${screen#*x}
    export XDG_CONFIG_HOME="$work/config-$manager-$screen" XDG_RUNTIME_DIR="$work/runtime"
    # Both are children of the work folder, so the mode applies to each; -p for the second round.
    # shellcheck disable=SC2174
    mkdir -p -m 700 "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    if [ "$manager" = openbox ]; then
        openbox --sm-disable </dev/null >"$work/openbox.log" 2>&1 &
        # shellcheck disable=SC2034 # kintrel_end ends it, by the variable's name
        wm=$!
        kintrel_until 100 wm_running || kintrel_fail "openbox did not start"
    fi

    "$game" </dev/null >"$work/out.log" 2>&1 &
    pid=$!
    wid=$(kintrel_wait_window Kintrel 30 "$pid") || kintrel_fail "no window titled Kintrel"
    if [ "$manager" = openbox ]; then
        kintrel_until 100 has_frame "$wid" ||
            kintrel_fail "openbox drew no frame (no _NET_FRAME_EXTENTS)"
        IFS=', ' read -r l r t b <<<"$(frame_extents "$wid")"
        [ "$t" -gt 0 ] && [ $((l + r + b)) -gt 0 ] || kintrel_fail "frame extents $l,$r,$t,$b"
        echo "ok ($round): decorated, frame extents left $l right $r top $t bottom $b"
    fi
    read -r X Y WIDTH HEIGHT <<<"$(client_geometry "$wid")"
    # The frame, title bar included, lies inside the screen.
    if [ $((X - l)) -lt 0 ] || [ $((Y - t)) -lt 0 ] || [ $((X + WIDTH + r)) -gt "$sw" ] ||
        [ $((Y + HEIGHT + b)) -gt "$sh" ]; then
        kintrel_fail "frame $((WIDTH + l + r))x$((HEIGHT + t + b)) at $((X - l)),$((Y - t))" \
            "leaves the screen"
    fi
    echo "ok ($round): client ${WIDTH}x$HEIGHT at $X,$Y; the frame is inside the screen"
    # On a screen where the template's 632 x 720 fits, that is its size; else it shrank to fit.
    if [ $((632 + l + r)) -le "$sw" ] && [ $((720 + t + b)) -le "$sh" ] && [ "$sh" -ge 768 ]; then
        [ "$WIDTH" = 632 ] && [ "$HEIGHT" = 720 ] ||
            kintrel_fail "client ${WIDTH}x$HEIGHT, not 632x720"
    else
        [ "$HEIGHT" -lt 720 ] || kintrel_fail "client ${WIDTH}x$HEIGHT did not shrink"
        # Same shape, to the pixel that rounding down takes.
        [ $((WIDTH * 720 / 632)) -le "$HEIGHT" ] && [ $(((WIDTH + 1) * 720 / 632)) -ge "$HEIGHT" ] ||
            kintrel_fail "client ${WIDTH}x$HEIGHT lost the template's shape"
    fi

    # F1 opens the help picture: a transient of the game, modal. Without a manager the keys go to
    # the window under the pointer.
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 3)) key F1
    kintrel_until 100 help_open "$wid" || kintrel_fail "F1 opened no help picture"
    help=$(other_window "$wid")
    xprop -id "$help" WM_TRANSIENT_FOR | grep -qi "window id # $(printf '0x%x' "$wid")\$" ||
        kintrel_fail "help picture: $(xprop -id "$help" WM_TRANSIENT_FOR)," \
            "game window $(printf '0x%x' "$wid")"
    xprop -id "$help" _NET_WM_STATE | grep -q '_NET_WM_STATE_MODAL' ||
        kintrel_fail "help picture: $(xprop -id "$help" _NET_WM_STATE)"
    echo "ok ($round): the help picture is a modal transient of the game"
    read -r hx hy _ _ <<<"$(client_geometry "$help")"
    xdotool mousemove $((hx + 20)) $((hy + 20)) key Escape
    kintrel_until 100 help_closed "$wid" || kintrel_fail "Escape did not close the help picture"
    # Escape's release may still be on its way; nothing else must see it.
    xdotool keyup Escape

    # The close box: openbox's, asked for as a task bar asks; with no manager, the request that a
    # manager's close box sends.
    if [ "$manager" = openbox ]; then
        "$close_request" "$wid" --manager
    else
        "$close_request" "$wid"
    fi
    kintrel_await_end pid || kintrel_fail "the close request did not end the game"
    [ "$KINTREL_STATUS" = 0 ] || kintrel_fail "exit status $KINTREL_STATUS"
    grep -qx 'Level=0' "$XDG_CONFIG_HOME/Tallow Brightmesh/kintrel.conf" ||
        kintrel_fail "no level stored"
    echo "ok ($round): the close request ended the game with status 0 and the level stored"

    kintrel_end wm
    kintrel_display_stop
}

one_round none 1366x768
one_round openbox 1366x768
one_round openbox 1024x600
echo "window manager e2e: every step passed"
