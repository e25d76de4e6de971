# Sourced: the one virtual X display of the tests, the run script and the bench (Xvfb on a
# display number of its own, ended at exit), and the helpers that find a window on it, read its
# pixels and wait for them.
# shellcheck shell=bash

# shellcheck source=tools/lib/exit.sh
. "$(dirname "${BASH_SOURCE[0]}")/exit.sh"

kintrel_have_display() { # true when DISPLAY names a server that answers
    [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

kintrel_display_start() { # [WxH]: starts a private Xvfb, exports DISPLAY; it ends with the script
    local screen=${1:-1920x1200}
    # Xvfb names the display it took on a file descriptor: two runs on one machine can never
    # pick the same number, as they could from a scan of lock files.
    local fifo number=
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/kintrel-xvfb.XXXXXX")
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 &
    KINTREL_XVFB_PID=$!
    kintrel_at_exit kintrel_display_stop
    # A server that fails to start closes the pipe unwritten: the read ends at once.
    read -r -t 30 number <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$number" ]; then
        echo "display: Xvfb named no display" >&2
        return 1
    fi
    export DISPLAY=":$number"
}

kintrel_display_stop() {
    if [ -n "${KINTREL_XVFB_PID:-}" ]; then
        kill "$KINTREL_XVFB_PID" 2>/dev/null || true
        wait "$KINTREL_XVFB_PID" 2>/dev/null || true
    fi
    unset KINTREL_XVFB_PID
}

# Waits up to half a minute for a visible window titled exactly TITLE; prints its id.
kintrel_wait_window() { # TITLE
    timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# One pixel of the screen as "R,G,B".
kintrel_pixel() { # X Y
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 2p | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

# Polls until a command succeeds or the time (in tenths of a second) runs out.
kintrel_until() { # TENTHS COMMAND...
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
