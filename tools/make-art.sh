#!/bin/bash
# Regenerates the artwork: the Win32 program's bitmaps and icon in src/win32/res, and in src/art
# the same pictures as PNG with their drawings at scale 2 (@2x), which the Qt and web trees take,
# the help picture in every other language of the catalog too, and the icons in every size
# (src/art/icons). Builds the generator, runs it under a private Wine
# prefix, has ImageMagick compress the bitmaps into PNG, and copies the results into place.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/common.sh
. tools/lib/common.sh
KINTREL_FAIL_PREFIX=make-art:
# A MinGW tree of its own, apart from the tests' build/win.
build=$KINTREL_ART_BUILD

kintrel_install win
kintrel_build win "$build" -- make_art

# shellcheck source=tools/lib/wine-env.sh
. tools/lib/wine-env.sh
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
    wine "$generator" "$@" </dev/null >"$work/generator.log" 2>&1 ||
        kintrel_fail "the generator failed:"$'\n'"$(cat "$work/generator.log")"
}

run_generator draw "Z:$work"
# PNG with nothing that changes from run to run, so that a run with unchanged drawings changes no
# file. The icon images keep an alpha channel, as desktops expect of icons; the pictures take
# whatever lossless form is smallest (ImageMagick picks a palette when the colours fit one).
png() { # FORMAT SOURCE DEST
    convert "$2" -strip -define png:compression-level=9 -define png:exclude-chunks=date,time "$1:$3"
}
icon_sizes=(16 22 24 32 48 64 128 192 256 512)
for size in "${icon_sizes[@]}"; do
    png PNG32 "$work/icon-$size.bmp" "$work/icon-$size.png"
done
png PNG32 "$work/icon-maskable-512.bmp" "$work/icon-maskable-512.png"
run_generator icon "Z:$work" "Z:$work/icon-128.png" "Z:$work/icon-256.png"

for file in help_face_green.bmp help_face_red.bmp help_face_blue.bmp help_picture.bmp kintrel.ico; do
    cp "$work/$file" "src/win32/res/$file"
done
mkdir -p src/art/icons
# The help picture comes in every language of the catalog (help_picture, help_picture_de, ...);
# only the English one is the Win32 program's.
pictures=(help_face_green help_face_red help_face_blue)
for bmp in "$work"/help_picture*.bmp; do
    name=$(basename "$bmp" .bmp)
    [[ $name == *@2x ]] || pictures+=("$name")
done
for name in "${pictures[@]}"; do
    for suffix in "" "@2x"; do
        png PNG "$work/$name$suffix.bmp" "src/art/$name$suffix.png"
    done
done
for size in "${icon_sizes[@]}"; do
    cp "$work/icon-$size.png" "src/art/icons/$size.png"
done
cp "$work/icon-maskable-512.png" src/art/icons/maskable-512.png
cp "$work/kintrel.svg" src/art/icons/kintrel.svg
ls -l src/win32/res/*.bmp src/win32/res/*.ico src/art/*.png src/art/icons/*
