# Sourced by the test, run and bench scripts: a private Wine prefix, an Xvfb display and a warm
# wineserver, started with stdio detached so that no caller's pipe is held open by Wine's helpers.

kintrel_wine_env() { # BUILD_DIR: exports the prefix that lives inside this build tree
    export WINEPREFIX="$1/wineprefix" WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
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

kintrel_start_display() { # starts Xvfb on the first free display number and exports DISPLAY
    local n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1920x1200x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    KINTREL_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "wine-env: Xvfb did not start on $DISPLAY" >&2
    return 1
}

kintrel_wine_start() { # BUILD_DIR
    kintrel_wine_env "$1"
    kintrel_start_display || return 1
    kintrel_prepare_prefix unmanaged || return 1
    # A server left from setting up the prefix ends by itself; wait for it, then start ours,
    # which stays up for the whole run.
    wineserver -w </dev/null >/dev/null 2>&1 || true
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
    [ -n "${WINEPREFIX:-}" ] && wineserver -k </dev/null >/dev/null 2>&1 || true
    [ -n "${KINTREL_KEEPALIVE_PID:-}" ] && wait "$KINTREL_KEEPALIVE_PID" 2>/dev/null || true
    if [ -n "${KINTREL_XVFB_PID:-}" ]; then
        kill "$KINTREL_XVFB_PID" 2>/dev/null || true
        wait "$KINTREL_XVFB_PID" 2>/dev/null || true
    fi
    unset KINTREL_KEEPALIVE_PID KINTREL_XVFB_PID
}
