#!/bin/bash
# Prints the bench report: repaint against a black fill, hover passes, press to painted board,
# start-up and peak memory against a minimal window, and the exe size, all under a warm Wine;
# then the same figures for the native Qt game against a minimal Qt window.
# Usage: tools/bench.sh [process-runs]   (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/common.sh
. tools/lib/common.sh
build=$KINTREL_BUILD_ROOT

kintrel_install native qt win
kintrel_build native -- kintrel_bench kintrel qt_paint_bench qt_floor_window
kintrel_build win -- kintrel paint_bench floor_window wine_keepalive

# shellcheck source=tools/lib/wine-env.sh
. tools/lib/wine-env.sh
kintrel_wine_start "$build/win"
"$build/native/tools/bench/kintrel_bench" "$build/win" "${1:-10}" "$build/native"
kintrel_wine_stop

# The browser build's figures, from its own script.
tools/bench-web.sh
