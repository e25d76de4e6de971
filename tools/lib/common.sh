# Sourced by every script in tools/: the defaults (the repository's top, the build root, ...),
# failing and the clean-up at exit, the package sets, the trees and the virtual display.
# shellcheck shell=bash

# shellcheck source=tools/lib/defaults.sh
. "$(dirname "${BASH_SOURCE[0]}")/defaults.sh"
# shellcheck source=tools/lib/exit.sh
. "$KINTREL_ROOT/tools/lib/exit.sh"
# shellcheck source=tools/lib/setup.sh
. "$KINTREL_ROOT/tools/lib/setup.sh"
# shellcheck source=tools/lib/build.sh
. "$KINTREL_ROOT/tools/lib/build.sh"
# shellcheck source=tools/lib/display.sh
. "$KINTREL_ROOT/tools/lib/display.sh"
