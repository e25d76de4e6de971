#!/bin/bash
# Sets up a fresh machine, builds every tree once and runs every test: the native unit and Qt
# tests, short fuzz runs, the Win32 and end-to-end tests under Wine on a private virtual display,
# then the page in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/common.sh
. tools/lib/common.sh
build=$KINTREL_BUILD_ROOT
# The tests run in English whatever the machine's locale: those of another language choose it.
export LANGUAGE= LC_ALL=C.UTF-8

kintrel_install "${KINTREL_PACKAGE_SETS[@]}"

kintrel_build native
ctest --test-dir "$build/native" --output-on-failure -j2 -LE e2e

# Short fixed-seed runs of the fuzz targets (clang, sanitizers) in a tree of their own.
tools/fuzz.sh

kintrel_build win

# Temporary files of this run only: a second run on the same machine has its own.
export TMPDIR
TMPDIR=$(mktemp -d -t kintrel-test.XXXXXX)
kintrel_at_exit "rm -rf '$TMPDIR'"
# shellcheck source=tools/lib/wine-env.sh
. tools/lib/wine-env.sh
kintrel_wine_start "$build/win"
# One at a time: the GUI tests share one display, one focus and one registry.
ctest --test-dir "$build/win" --output-on-failure -LE install
# Every package set is installed above: an end-to-end script that finds one missing fails here
# rather than skip.
KINTREL_NO_SKIP=1 KINTREL_WIN_BUILD="$build/win" ctest --test-dir "$build/native" \
    --output-on-failure -L e2e
# The installer and the zip last: installing, playing and removing the game as a player would.
ctest --test-dir "$build/win" --output-on-failure -L install

# The page in build/web (Emscripten), tested in Chromium through Playwright; after the Win32
# and Qt tests, whose board renderings its pixel comparisons read.
KINTREL_WIN_BUILD="$build/win" KINTREL_QT_BUILD="$build/native" tools/test-web.sh
