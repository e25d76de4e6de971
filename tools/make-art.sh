#!/bin/bash
# Regenerates the artwork in src/win32/res and the desktop icons in src/qt/icons: builds the
# generator, runs it under a private Wine prefix, has ImageMagick compress the true-colour icon
# images into PNG, and copies the results into place.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/common.sh
. tools/lib/common.sh
# A MinGW tree of its own, apart from the tests' build/win.
build="${KINTREL_ART_BUILD:-$KINTREL_BUILD_ROOT/art}"

kintrel_install win
kintrel_build win "$build" -- make_art

# shellcheck source=tools/wine-env.sh
. tools/wine-env.sh
kintrel_wine_env "$build"
# Memory DCs and fonts need no display; keep the generator off any X server that happens to be set.
unset DISPLAY
kintrel_at_exit kintrel_end_server
kintrel_prepare_prefix

work="$build/art-out"
rm -rf "$work"
mkdir -p "$work"
generator="$build/tools/art/make_art.exe"

run_generator() { # ARGS...: Wine's helpers must not inherit a pipe of ours
    if ! wine "$generator" "$@" </dev/null >"$work/generator.log" 2>&1; then
        cat "$work/generator.log" >&2
        exit 1
    fi
}

run_generator draw "Z:$work"
for size in 16 24 32 48 128 256; do
    convert "$work/icon-$size.bmp" -strip -define png:compression-level=9 \
        -define png:exclude-chunks=date,time "PNG32:$work/icon-$size.png"
done
run_generator icon "Z:$work" "Z:$work/icon-128.png" "Z:$work/icon-256.png"

for file in help_face_green.bmp help_face_red.bmp help_face_blue.bmp help_picture.bmp kintrel.ico; do
    cp "$work/$file" "src/win32/res/$file"
done
# The desktop's icon theme (hicolor) takes the same images as PNG files, one per size.
for size in 16 24 32 48 128 256; do
    cp "$work/icon-$size.png" "src/qt/icons/$size.png"
done
ls -l src/win32/res/*.bmp src/win32/res/*.ico src/qt/icons/*.png
