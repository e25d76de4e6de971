# Sourced: the one virtual X display of the tests, the run script and the bench (Xvfb on a
# display number of its own, ended at exit), and the helpers that find a window on it, read its
# pixels and wait for them.
# shellcheck shell=bash

# shellcheck source=tools/lib/defaults.sh
. "$(dirname "${BASH_SOURCE[0]}")/defaults.sh"
# shellcheck source=tools/lib/exit.sh
. "$(dirname "${BASH_SOURCE[0]}")/exit.sh"

kintrel_have_display() { # true when DISPLAY names a server that answers
    [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

kintrel_display_start() { # [WxH]: starts a private Xvfb, exports DISPLAY; it ends with the script
    local screen=${1:-$KINTREL_SCREEN_SIZE}
    # Xvfb names the display it took on a file descriptor: two runs on one machine can never
    # pick the same number, as they could from a scan of lock files.
    local fifo log number=
    fifo=$(mktemp -u -t kintrel-xvfb.XXXXXX)
    log=$(mktemp -t kintrel-xvfb-log.XXXXXX)
    mkfifo "$fifo"
    # -noreset: a client that comes and goes (a probe, a window search) never sends the server
    # through a reset while the next one connects.
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$fifo" </dev/null \
        >"$log" 2>&1 &
    KINTREL_XVFB_PID=$!
    kintrel_at_exit kintrel_display_stop
    kintrel_at_exit "rm -f '$log'"
    # A server that fails to start closes the pipe unwritten: the read ends at once.
    read -r -t 30 number <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$number" ]; then
        echo "display: Xvfb named no display:"$'\n'"$(cat "$log")" >&2
        return 1
    fi
    export DISPLAY=":$number"
    # Named is not yet answering: the first client is told of the display once it answers one.
    if ! kintrel_until 100 kintrel_have_display; then
        echo "display: Xvfb on $DISPLAY does not answer:"$'\n'"$(cat "$log")" >&2
        return 1
    fi
}

kintrel_display_stop() {
    if [ -n "${KINTREL_XVFB_PID:-}" ]; then
        kill "$KINTREL_XVFB_PID" 2>/dev/null || true
        wait "$KINTREL_XVFB_PID" 2>/dev/null || true
    fi
    unset KINTREL_XVFB_PID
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

# Prints the id of the newest visible window whose whole title matches TITLE (a regular
# expression), of process PID when given; returns 1 when there is none. Wine may replace a
# window's X counterpart while it sets the window up: a caller that waits on a Wine window looks
# it up afresh rather than keep an id.
kintrel_find_window() { # TITLE [PID]
    local of_pid=() ids
    [ -z "${2:-}" ] || of_pid=(--pid "$2")
    ids=$(xdotool search --onlyvisible "${of_pid[@]}" --name "^$1\$" 2>/dev/null) || return 1
    tail -n 1 <<<"$ids"
}

# Waits for such a window and prints its id: for up to SECONDS (30 by default), and only while
# process PID, when given, runs. Returns 1 when none came.
kintrel_wait_window() { # TITLE [SECONDS [PID]]
    local deadline=$((SECONDS + ${2:-30})) id
    while [ "$SECONDS" -lt "$deadline" ]; do
        if id=$(kintrel_find_window "$1" "${3:-}"); then
            echo "$id"
            return 0
        fi
        [ -z "${3:-}" ] || ! kintrel_process_ended "$3" || return 1
        sleep 0.1
    done
    return 1
}

# One pixel of the screen as "R,G,B".
kintrel_pixel() { # X Y
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 2p | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
