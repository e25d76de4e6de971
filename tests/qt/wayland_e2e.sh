#!/bin/bash
# The real program on Wayland: weston as the compositor, Qt's Wayland platform, a first painted
# board read back from the screen, Escape typed through the compositor's keyboard, a clean end and
# the level stored.
# weston's headless back end has no seat in weston 10, so no key and no close request could reach
# the game there; its X11 back end on a private Xvfb is just as headless for the machine and has
# a keyboard, which xdotool types on.
# Usage: wayland_e2e.sh PATH-TO-KINTREL
set -euo pipefail
game=$1
here=$(dirname "$0")
# The work folder, failing, clean-up at exit and the display, as the run script has them.
# shellcheck source=tools/lib/e2e.sh
. "$here/../../tools/lib/e2e.sh"

if ! command -v weston >/dev/null || ! compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null; then
    kintrel_skip "weston or Qt's Wayland platform is not installed (package set 'desktop')"
fi

kintrel_work_start qt-wayland
work=$KINTREL_WORK
kintrel_end_at_exit pid compositor

kintrel_display_start
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"

# The kiosk shell gives the one program the whole output, at its corner: an output of the
# template's client size puts the board where the X11 test finds it.
socket=kintrel-wayland
weston --backend=x11-backend.so --use-pixman --width=632 --height=720 --shell=kiosk-shell.so \
    --no-config --socket="$socket" --log="$work/weston.log" </dev/null >/dev/null 2>&1 &
# shellcheck disable=SC2034 # kintrel_end ends it at exit, by the variable's name
compositor=$!
socket_ready() { [ -S "$XDG_RUNTIME_DIR/$socket" ]; }
kintrel_until 100 socket_ready || kintrel_fail "weston made no socket"
# Its output is an X window; xdotool's search does not see its name, xwininfo does.
output_window() { xwininfo -root -tree | awk '/"Weston Compositor/ {print $1; exit}'; }
output_shown() { [ -n "$(output_window)" ]; }
kintrel_until 100 output_shown || kintrel_fail "weston showed no output window"
output=$(output_window)

QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$socket DISPLAY='' "$game" </dev/null >"$work/out.log" 2>&1 &
# shellcheck disable=SC2034 # kintrel_await_end and kintrel_end read it by name
pid=$!
read -r X Y < <(xwininfo -id "$output" | awk '/Absolute upper-left X:/ {x = $4}
    /Absolute upper-left Y:/ {y = $4} END {print x, y}')
# The same pixel as the X11 test: a point of the degree-8 board's first dotted column.
painted() { [ "$(kintrel_pixel $((X + 215)) $((Y + 143)))" = 64,111,64 ]; }
kintrel_until 300 painted || kintrel_fail "no board was painted on the Wayland output"
echo "ok: the first board was painted through weston"
# Qt's Wayland platform warns of nothing it lacks.
if grep -qi 'warn\|fail\|could not' "$work/out.log"; then
    kintrel_fail "the program said: $(cat "$work/out.log")"
fi

xdotool mousemove $((X + 300)) $((Y + 300)) key Escape
kintrel_await_end pid || kintrel_fail "Escape did not end the game"
[ "$KINTREL_STATUS" = 0 ] || kintrel_fail "exit status $KINTREL_STATUS"
grep -qx 'Level=0' "$XDG_CONFIG_HOME/Tallow Brightmesh/kintrel.conf" ||
    kintrel_fail "no level stored"
echo "ok: Escape ended the game with status 0 and the level stored"
echo "wayland e2e: every step passed"
