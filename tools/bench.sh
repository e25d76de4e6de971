#!/bin/bash
# Prints the bench report: repaint against a black fill, hover passes, press to painted board,
# start-up and peak memory against a minimal window, and the exe size, all under a warm Wine;
# then the same figures for the native Qt game against a minimal Qt window.
# Usage: tools/bench.sh [process-runs]   (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${KINTREL_BUILD_ROOT:-$root/build}"

tools/setup.sh
cmake -S . -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build/native" --target kintrel_bench kintrel qt_paint_bench qt_floor_window
cmake -S . -B "$build/win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/win" --target kintrel paint_bench floor_window wine_keepalive

. tools/wine-env.sh
trap kintrel_wine_stop EXIT
kintrel_wine_start "$build/win"
"$build/native/tools/bench/kintrel_bench" "$build/win" "${1:-10}" "$build/native"

# The browser build's figures, from its own script.
KINTREL_BUILD_ROOT="$build" tools/bench-web.sh
