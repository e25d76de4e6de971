# Sourced by every script in tools/: the repository's top, the build root (KINTREL_BUILD_ROOT,
# passed on to the scripts it calls) and the shared helpers.
# shellcheck shell=bash

KINTREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export KINTREL_BUILD_ROOT="${KINTREL_BUILD_ROOT:-$KINTREL_ROOT/build}"

# shellcheck source=tools/lib/exit.sh
. "$KINTREL_ROOT/tools/lib/exit.sh"
# shellcheck source=tools/lib/setup.sh
. "$KINTREL_ROOT/tools/lib/setup.sh"
# shellcheck source=tools/lib/build.sh
. "$KINTREL_ROOT/tools/lib/build.sh"
# shellcheck source=tools/lib/display.sh
. "$KINTREL_ROOT/tools/lib/display.sh"
