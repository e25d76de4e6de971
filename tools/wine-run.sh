#!/bin/bash
# CTest's emulator for the MinGW tree: runs one Windows executable under Wine in the test prefix,
# through the shim that lays Wine's address space out the same way every time (wine-shim/wine).
# Wine's error messages stay on (they are silent in a passing run): a test process that dies
# before it writes anything then says why. Any other choice of channels is kept.
set -euo pipefail
# Wine's settings, as every script has them.
# shellcheck source=tools/lib/defaults.sh
. "$(dirname "$0")/lib/defaults.sh"
# shellcheck source=tools/lib/exit.sh
. "$KINTREL_ROOT/tools/lib/exit.sh"
KINTREL_FAIL_PREFIX=wine-run:

[ -n "${WINEPREFIX:-}" ] || kintrel_fail "WINEPREFIX is not set; run the tests through tools/test.sh"
[ "$WINEDEBUG" != -all ] || WINEDEBUG=-all,err+all
export WINEARCH WINEDEBUG WINEDLLOVERRIDES
exec "$KINTREL_ROOT/tools/wine-shim/wine" "$@"
