#!/bin/bash
# The real program on a private Xvfb, driven with xdotool: start, click a blob, H, a level button,
# Escape; then the settings file is read back.
# Usage: desktop_e2e.sh PATH-TO-KINTREL
set -euo pipefail
game=$1
here=$(dirname "$0")
# The work folder, failing, clean-up at exit and the display, as the run script has them.
# shellcheck source=tools/lib/e2e.sh
. "$here/../../tools/lib/e2e.sh"

kintrel_work_start qt-e2e
work=$KINTREL_WORK
kintrel_display_start
kintrel_end_at_exit pid
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

"$game" </dev/null >"$work/out.log" 2>&1 &
pid=$!
wid=$(kintrel_wait_window Kintrel 30 "$pid") || kintrel_fail "no window titled Kintrel"
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "window $wid at $X,$Y, ${WIDTH}x$HEIGHT"
if [ "$WIDTH" != 632 ] || [ "$HEIGHT" != 720 ]; then
    kintrel_fail "client size ${WIDTH}x$HEIGHT"
fi

# 632 x 720 at degree 8: c = 26, N = 208. Yellow line 5 (bit 3) passes (215, 143); its
# upper-left blob covers (160..169, 88..97).
pixel_is() { [ "$(kintrel_pixel $((X + $1)) $((Y + $2)))" = "$3" ]; }
board_sum() { import -window root -crop "${WIDTH}x$((HEIGHT - 100))+$X+$Y" rgb:- 2>/dev/null | md5sum; }
changed_from() { [ "$(board_sum)" != "$1" ]; }

kintrel_until 100 pixel_is 215 143 64,111,64 || kintrel_fail "the board was not painted"
echo "ok: first board painted"

xdotool mousemove $((X + 165)) $((Y + 93)) click 1
kintrel_until 50 pixel_is 215 143 255,255,0 || kintrel_fail "the blob click drew no line"
echo "ok: a click on a blob drew its yellow line"

before=$(board_sum)
xdotool key h
kintrel_until 50 changed_from "$before" || kintrel_fail "H changed nothing on the board"
echo "ok: H gave a hint"

# "Hard" covers (11..57, 84..98): degree 12 makes the cells 17 pixels, so line 5 no longer passes
# there.
xdotool mousemove $((X + 25)) $((Y + 91)) click 1
kintrel_until 50 pixel_is 215 143 0,0,0 || kintrel_fail "Hard did not redraw the board"
echo "ok: Hard drew a degree-12 board"

xdotool mousemove $((X + 300)) $((Y + 300)) key Escape
kintrel_await_end pid || kintrel_fail "Escape did not end the game"
[ "$KINTREL_STATUS" = 0 ] || kintrel_fail "exit status $KINTREL_STATUS"
echo "ok: Escape ended the game"

conf="$XDG_CONFIG_HOME/Tallow Brightmesh/kintrel.conf"
grep -qx 'Level=2' "$conf" || kintrel_fail "settings file: $(cat "$conf" 2>&1)"
grep -qx '\[Configure\]' "$conf"
echo "ok: $conf holds Level=2"
echo "desktop e2e: every step passed"
