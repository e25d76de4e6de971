# Sourced: the frame of an end-to-end script: a work folder of its own that goes at the end, the
# background processes it started (the game, a compositor, a window manager) ended at the end,
# a failure that shows the tails of the logs it wrote, and a skip that ctest counts as one.
# shellcheck shell=bash

# shellcheck source=tools/lib/exit.sh
. "$(dirname "${BASH_SOURCE[0]}")/exit.sh"

# The exit status that ctest's SKIP_RETURN_CODE names for these scripts.
KINTREL_SKIP_STATUS=77

kintrel_skip() { # REASON...: this machine cannot run the test; says why and ends the script
    # tools/test.sh installs every package set first: there, a missing package is a fault of the
    # set, not a reason to skip.
    if [ -n "${KINTREL_NO_SKIP:-}" ]; then
        echo "FAIL: $* (KINTREL_NO_SKIP is set: every package set was installed)"
        exit 1
    fi
    echo "SKIPPED: $*"
    exit "$KINTREL_SKIP_STATUS"
}

kintrel_work_start() { # NAME: makes a fresh folder, KINTREL_WORK, that is removed at exit
    KINTREL_WORK=$(mktemp -d "${TMPDIR:-/tmp}/kintrel-$1.XXXXXX")
    kintrel_at_exit "rm -rf '$KINTREL_WORK'"
}

# Ends the processes whose ids the named variables hold, if any (they may have ended already),
# waits for each so that none outlives the script, and empties the variables.
kintrel_end() { # VARIABLE...
    local name
    for name in "$@"; do
        if [ -n "${!name:-}" ]; then
            kill "${!name}" 2>/dev/null || true
            wait "${!name}" 2>/dev/null || true
        fi
        printf -v "$name" '%s' ''
    done
}

kintrel_end_at_exit() { # VARIABLE...: at exit, ends whatever processes these variables then hold
    local name
    for name in "$@"; do
        # Declared here, so that the hook finds them set even when the script ends before it
        # started them.
        [ -n "${!name+set}" ] || printf -v "$name" '%s' ''
    done
    kintrel_at_exit kintrel_end "$@"
}

# Waits up to ten seconds for the process whose id the named variable holds to end by itself
# (the game after Escape or a close request), puts its exit status in KINTREL_STATUS and empties
# the variable. Returns 1 when the process is still running.
kintrel_await_end() { # VARIABLE
    # (No local named like the caller's variable: printf -v below must reach the caller's.)
    local name=$1 process=${!1}
    kintrel_until 100 kintrel_process_ended "$process" || return 1
    # shellcheck disable=SC2034 # read by the scripts that source this file
    wait "$process" && KINTREL_STATUS=0 || KINTREL_STATUS=$?
    printf -v "$name" '%s' ''
}
kintrel_process_ended() { ! kill -0 "$1" 2>/dev/null; }

# Says what failed, shows the last lines of every log the script wrote into its work folder
# (KINTREL_WORK/*.log) and ends the script with status 1.
kintrel_fail() { # MESSAGE...
    local log
    echo "FAIL: $*"
    if [ -n "${KINTREL_WORK:-}" ]; then
        for log in "$KINTREL_WORK"/*.log; do
            [ ! -s "$log" ] || { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
        done
    fi
    exit 1
}
