# Sourced: how a script ends. One way to fail (say what failed on stderr, then exit), and one EXIT
# trap that runs every clean-up the script asked for, newest first, so that the helpers (a
# display, a Wine server, a game) can each register their own without one trap replacing
# another's; among them, ending the background processes a script started.
# shellcheck shell=bash

if ! declare -p KINTREL_EXIT_HOOKS >/dev/null 2>&1; then
    KINTREL_EXIT_HOOKS=()
fi

# What starts a failure message: "FAIL:" unless the script names itself (a tool says "run:").
KINTREL_FAIL_PREFIX=${KINTREL_FAIL_PREFIX:-FAIL:}

kintrel_fail() { # [-s STATUS] MESSAGE...: says on stderr what failed; exits with STATUS (1)
    local status=1
    if [ "${1:-}" = -s ]; then
        status=$2
        shift 2
    fi
    echo "$KINTREL_FAIL_PREFIX $*" >&2
    exit "$status"
}

kintrel_run_exit_hooks() {
    # The status the script is ending with, for the hooks that act only on a failure; it stays
    # the script's exit status.
    # shellcheck disable=SC2034 # read by the hooks
    KINTREL_EXIT_STATUS=$?
    local hook
    for hook in "${KINTREL_EXIT_HOOKS[@]}"; do
        eval "$hook" || true
    done
    KINTREL_EXIT_HOOKS=()
}

kintrel_at_exit() { # COMMAND: runs at the script's end, also after Ctrl-C or a kill
    KINTREL_EXIT_HOOKS=("$*" "${KINTREL_EXIT_HOOKS[@]}")
    trap kintrel_run_exit_hooks EXIT
    # A signal ends a script through exit, so that the EXIT trap runs; an interactive shell that
    # sourced the helpers keeps Ctrl-C for its own use.
    case $- in
    *i*) ;;
    *)
        trap 'exit 129' HUP
        trap 'exit 130' INT
        trap 'exit 143' TERM
        ;;
    esac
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

kintrel_process_ended() { ! kill -0 "$1" 2>/dev/null; } # PID
