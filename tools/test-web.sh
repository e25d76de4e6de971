#!/bin/bash
# Builds the page once in build/web and runs its tests in Debian's Chromium through Playwright,
# with a 127.0.0.1 server the tests start and stop, after Lighthouse's audits of the page. Ends
# with "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/web-env.sh
. tools/lib/web-env.sh

kintrel_web_setup
kintrel_web_npm
kintrel_web_build
cd tests/web
# Lighthouse's accessibility and best-practices scores, desktop and mobile: each must be 100.
node audit.mjs "$(kintrel_tree_dir web)/site"
KINTREL_WEB_SITE="$(kintrel_tree_dir web)/site" npx --no-install playwright test
