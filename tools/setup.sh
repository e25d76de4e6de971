#!/bin/bash
# Installs the Debian packages of the named sets on a fresh machine; with no set, of every set.
# Usage: tools/setup.sh [native|qt|win|fuzz|web|package|desktop]...   (the other scripts install
# their own sets; tools/lib/setup.sh says what each holds)
set -euo pipefail
# shellcheck source=tools/lib/common.sh
. "$(dirname "$0")/lib/common.sh"

[ $# -gt 0 ] || set -- "${KINTREL_PACKAGE_SETS[@]}"
kintrel_install "$@"
