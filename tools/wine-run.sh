#!/bin/bash
# CTest's emulator for the MinGW tree: runs one Windows executable under Wine in the test prefix.
export WINEARCH=win64 WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine-run: WINEPREFIX is not set; run the tests through tools/test.sh" >&2
    exit 1
fi
exec wine "$@"
