# Sourced by the test, run, bench and artwork scripts: a private Wine prefix, the virtual display
# (tools/lib/display.sh) and a warm wineserver, started with stdio detached so that no caller's
# pipe is held open by Wine's helpers (they inherit the stderr of whichever wine process started
# them, and a caller reading that pipe would wait for ever).
# shellcheck shell=bash

# shellcheck source=tools/lib/display.sh
. "$(dirname "${BASH_SOURCE[0]}")/display.sh"

# Every wine started from here on, by name, goes through the shim that fixes its address space.
KINTREL_WINE_SHIM="$KINTREL_ROOT/tools/wine-shim"

kintrel_wine_env() { # BUILD_DIR: exports the prefix that lives inside this build tree
    case ":$PATH:" in
    *":$KINTREL_WINE_SHIM:"*) ;;
    *) export PATH="$KINTREL_WINE_SHIM:$PATH" ;;
    esac
    # With Wine's settings from tools/lib/defaults.sh.
    export WINEPREFIX="$1/wineprefix" WINEARCH WINEDEBUG WINEDLLOVERRIDES
    KINTREL_WINE_BUILD="$1"
}

kintrel_prepare_prefix() { # [unmanaged]: Wine draws frames itself (no window manager on Xvfb)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine-env: creating the Wine prefix $WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wineboot -i </dev/null >/dev/null 2>&1 || true
        # The registry reaches the disk when the server ends; wait for that before going on.
        wineserver -w </dev/null >/dev/null 2>&1 || true
        [ -f "$WINEPREFIX/system.reg" ] || { echo "wine-env: wineboot failed" >&2; return 1; }
    fi
    [ "${1:-}" = unmanaged ] || return 0
    # Wine draws the caption and frame itself and hands out the focus: no window manager needed.
    local reg="$KINTREL_WINE_BUILD/wine-settings.reg"
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="N"\n"Decorated"="Y"\n' >"$reg"
    wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" </dev/null >/dev/null 2>&1
}

kintrel_end_server() { # ends the prefix's server, a persistent one left by an earlier run included
    # -k first: -w never returns while a persistent (-p) server is up.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
}

kintrel_wine_start() { # BUILD_DIR: everything ends with the script, or at kintrel_wine_stop
    kintrel_wine_env "$1"
    kintrel_display_start || return 1
    kintrel_at_exit kintrel_wine_stop
    # A persistent server left by a killed run would keep the old display and make -w wait forever.
    kintrel_end_server
    kintrel_prepare_prefix unmanaged || return 1
    # The server that set up the prefix ends here; ours stays up for the whole run.
    kintrel_end_server
    wineserver -p </dev/null >/dev/null 2>&1
    if [ -f "$1/tools/wine/wine_keepalive.exe" ]; then
        wine "$1/tools/wine/wine_keepalive.exe" </dev/null >/dev/null 2>&1 &
        KINTREL_KEEPALIVE_PID=$!
    fi
    # The first process of a new server starts Wine's services and desktop. Run one to its end
    # here, detached, so that none of them is started later by a test whose output is a pipe:
    # they would inherit it and keep it open.
    if [ -f "$1/tools/wine/win_probe.exe" ]; then
        wine "$1/tools/wine/win_probe.exe" </dev/null >/dev/null 2>&1 || true
    else
        wine cmd /c exit </dev/null >/dev/null 2>&1 || true
    fi
}

kintrel_wine_stop() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k </dev/null >/dev/null 2>&1 || true
    fi
    if [ -n "${KINTREL_KEEPALIVE_PID:-}" ]; then
        wait "$KINTREL_KEEPALIVE_PID" 2>/dev/null || true
    fi
    unset KINTREL_KEEPALIVE_PID
    kintrel_display_stop
}
