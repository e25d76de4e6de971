# Sourced: one EXIT trap that runs every clean-up a script has asked for, newest first, so that
# the helpers (a display, a Wine server, a game) can each register their own without one trap
# replacing another's.
# shellcheck shell=bash

if ! declare -p KINTREL_EXIT_HOOKS >/dev/null 2>&1; then
    KINTREL_EXIT_HOOKS=()
fi

kintrel_run_exit_hooks() {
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
