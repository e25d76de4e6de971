#!/bin/bash
# Installs the Debian packages of the named sets on a fresh machine; with no set, of all of them.
# Usage: tools/setup.sh [native|qt|win|fuzz|web]...   (the other scripts install their own sets)
set -euo pipefail
# shellcheck source=tools/lib/common.sh
. "$(dirname "$0")/lib/common.sh"

[ $# -gt 0 ] || set -- native qt win fuzz web
kintrel_install "$@"
