# Sourced: the frame of a script that checks the game from outside (the end-to-end and package
# tests, the run script): a work folder of its own that goes at the end, with the tails of the
# logs written there shown when the script fails; the wait for a game's own end; and a skip that
# ctest counts as one. Brings in the display, failing and clean-up helpers too.
# shellcheck shell=bash

# shellcheck source=tools/lib/display.sh
. "$(dirname "${BASH_SOURCE[0]}")/display.sh"

# The exit status that ctest's SKIP_RETURN_CODE names for these scripts.
KINTREL_SKIP_STATUS=77

kintrel_skip() { # REASON...: this machine cannot run the test; says why and ends the script
    # tools/test.sh installs every package set first: there, a missing package is a fault of the
    # set, not a reason to skip.
    [ -z "${KINTREL_NO_SKIP:-}" ] ||
        kintrel_fail "$* (KINTREL_NO_SKIP is set: every package set was installed)"
    echo "SKIPPED: $*"
    exit "$KINTREL_SKIP_STATUS"
}

kintrel_work_start() { # NAME: makes a fresh folder, KINTREL_WORK, that is removed at exit
    KINTREL_WORK=$(mktemp -d -t "kintrel-$1.XXXXXX")
    kintrel_at_exit "rm -rf '$KINTREL_WORK'"
    # Registered after the removal, so it runs before it, and after the processes that the
    # script starts later have ended and written their last lines.
    kintrel_at_exit kintrel_show_log_tails
}

# When the script fails, shows the last lines of every log it wrote into its work folder
# (KINTREL_WORK/*.log) after the message that said what failed.
kintrel_show_log_tails() {
    case ${KINTREL_EXIT_STATUS:-0} in 0 | "$KINTREL_SKIP_STATUS") return 0 ;; esac
    local log
    for log in "$KINTREL_WORK"/*.log; do
        [ ! -s "$log" ] || { echo "--- $(basename "$log")" && tail -n 20 "$log"; } >&2
    done
}

# Waits up to SECONDS (10 by default) for the process whose id the named variable holds to end by
# itself (the game after Escape or a close request), puts its exit status in KINTREL_STATUS and
# empties the variable. Returns 1 when the process is still running.
kintrel_await_end() { # VARIABLE [SECONDS]
    # (No local named like the caller's variable: printf -v below must reach the caller's.)
    local name=$1 process=${!1}
    kintrel_until $((${2:-10} * 10)) kintrel_process_ended "$process" || return 1
    # shellcheck disable=SC2034 # read by the scripts that source this file
    wait "$process" && KINTREL_STATUS=0 || KINTREL_STATUS=$?
    printf -v "$name" '%s' ''
}
