# Sourced by the Qt desktop tests: a private Xvfb on a display number it picks itself, a private
# settings folder, and a clean end of both.

kintrel_xvfb_start() { # exports DISPLAY; the server picks a free display number itself
    local fifo
    fifo=$(mktemp -u /tmp/kintrel-xvfb.XXXXXX)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 &
    KINTREL_XVFB_PID=$!
    local number
    read -r -t 20 number <"$fifo" || number=
    rm -f "$fifo"
    [ -n "$number" ] || { echo "xvfb: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$number"
}

kintrel_xvfb_stop() {
    if [ -n "${KINTREL_XVFB_PID:-}" ]; then
        kill "$KINTREL_XVFB_PID" 2>/dev/null || true
        wait "$KINTREL_XVFB_PID" 2>/dev/null || true
    fi
    unset KINTREL_XVFB_PID
}

# Waits for the game's window; prints its id.
kintrel_wait_window() { # TITLE
    timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# One pixel of the screen as "R,G,B".
kintrel_pixel() { # X Y
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 2p | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

# Polls until a command succeeds or the timeout (in tenths of a second) runs out.
kintrel_until() { # TENTHS COMMAND...
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
