#!/bin/bash
# The browser build's bench figures, in the same headless Chromium as its tests: navigation to
# the first painted board against a black canvas page and a floor page of our shape (our
# index.wasm compiled, then black), a repaint and a hover pass against plain fills, and the bytes
# of a first visit. Usage: tools/bench-web.sh [runs]   (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/web-env.sh
. tools/lib/web-env.sh

kintrel_web_setup
kintrel_web_npm
kintrel_web_build >/dev/null
node tests/web/bench.mjs "$(kintrel_tree_dir web)/site" "${1:-15}"
