#!/bin/bash
# Sets up a fresh machine, builds both trees and runs every test: native unit tests and short
# fuzz runs, then the Win32 and end-to-end tests under Wine on a private Xvfb display.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${KINTREL_BUILD_ROOT:-$root/build}"

tools/setup.sh

cmake -S . -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build/native"
ctest --test-dir "$build/native" --output-on-failure -j2 -LE e2e

# Short fixed-seed runs of the fuzz targets (clang, sanitizers) in a tree of their own.
KINTREL_BUILD_ROOT="$build" tools/fuzz.sh

# The page in build/web (Emscripten), tested in Chromium through Playwright.
KINTREL_BUILD_ROOT="$build" tools/test-web.sh

cmake -S . -B "$build/win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/win"

# Temporary files of this run only: a second run on the same machine has its own.
export TMPDIR
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/kintrel-test.XXXXXX")
. tools/wine-env.sh
trap 'kintrel_wine_stop; rm -rf "$TMPDIR"' EXIT
kintrel_wine_start "$build/win"
# One at a time: the GUI tests share one display, one focus and one registry.
ctest --test-dir "$build/win" --output-on-failure
KINTREL_WIN_BUILD="$build/win" ctest --test-dir "$build/native" --output-on-failure -L e2e
