# Sourced by the browser build's scripts (test-web.sh, run.sh --web, bench-web.sh): installs what
# the page, its tests and its bench need, and builds the page in its own tree.
# shellcheck shell=bash

# shellcheck source=tools/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Debian's Emscripten and Chromium (the page's pictures are the committed PNG files of src/art),
# Node.js and npm when the machine has none of its own.
kintrel_web_setup() {
    kintrel_install web
    kintrel_web_toolchain_env
}

# Playwright as the committed lock file pins it, without a browser of its own: the tests drive
# Debian's Chromium.
kintrel_web_npm() {
    (cd "$KINTREL_ROOT/tests/web" &&
        PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
}

# The web tree: the page in build/web/site, ready for any static server.
kintrel_web_build() {
    kintrel_build web
}
