#!/bin/bash
# tools/run.sh --web: builds the page and serves build/web/site on 127.0.0.1, printing its URL.
# With a display it serves until Ctrl-C; without one it saves a headless-Chromium screenshot
# of the first painted board and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${KINTREL_BUILD_ROOT:-$root/build}"
port="${KINTREL_WEB_PORT:-8080}"

. tools/web-env.sh
kintrel_web_setup
kintrel_web_build "$build/web"
site="$build/web/site"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    echo "run: the page is built in $site; any static server can serve that folder"
    command -v xdg-open >/dev/null 2>&1 &&
        (sleep 1 && xdg-open "http://127.0.0.1:$port/" >/dev/null 2>&1 &)
    echo "run: serving until Ctrl-C at:"
    exec node tools/web/serve.mjs "$site" "$port"
fi

echo "run: no display found; taking a screenshot in headless Chromium"
kintrel_web_npm
shot="$build/kintrel-web-first-board.png"
node tests/web/first-board.mjs "$site" "$port" "$shot"
echo "run: the first painted board is in $shot"
