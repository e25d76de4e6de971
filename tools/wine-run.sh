#!/bin/bash
# CTest's emulator for the MinGW tree: runs one Windows executable under Wine in the test prefix,
# through the shim that lays Wine's address space out the same way every time (wine-shim/wine).
# Wine's error messages stay on (they are silent in a passing run): a test process that dies
# before it writes anything then says why. Any other choice of channels is kept.
if [ -z "${WINEDEBUG:-}" ] || [ "$WINEDEBUG" = "-all" ]; then
    WINEDEBUG=-all,err+all
fi
export WINEARCH=win64 WINEDEBUG WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine-run: WINEPREFIX is not set; run the tests through tools/test.sh" >&2
    exit 1
fi
exec "$(dirname "$0")/wine-shim/wine" "$@"
