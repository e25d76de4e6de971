#!/bin/bash
# Checks the artwork that tools/make-art.sh committed, as a player's desktop and browser read it.
# Usage: art_files_test.sh ART-DIR WIN32-RES-DIR ICON-SIZE... -- HELP-PICTURE...
# (the help picture's names in every language, English's "help_picture" first)
set -euo pipefail
# shellcheck source=tools/lib/e2e.sh
. "$(dirname "$0")/../../tools/lib/e2e.sh"
art=$1
res=$2
shift 2
sizes=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    sizes+=("$1")
    shift
done
[ $# -gt 0 ] || kintrel_fail "usage: art_files_test.sh ART-DIR WIN32-RES-DIR ICON-SIZE... -- HELP-PICTURE..."
shift
help_pictures=("$@")
[ "${help_pictures[0]:-}" = help_picture ] || kintrel_fail "the first help picture must be English's, help_picture"
# ImageMagick's temporary files (it leaves links to the SVG it renders) go with the work folder.
kintrel_work_start art
work=$KINTREL_WORK
export MAGICK_TEMPORARY_PATH=$work
# The checks are independent: each fault is said as every script says one (in a subshell, which
# the failure ends), and the checks go on; the script fails at the end if any did.
failures=0
fail() { (kintrel_fail "$@") || failures=$((failures + 1)); }
size_of() { identify -format '%wx%h' "$1"; }
# Pixels that differ by more than FUZZ between two pictures of one size.
differing() { # FUZZ A B
    compare -metric AE -fuzz "$1" "$2" "$3" null: 2>&1 || true
}

for size in "${sizes[@]}"; do
    [ "$(size_of "$art/icons/$size.png")" = "${size}x$size" ] || fail "icon $size"
done
for pair in 192:192 512:512 maskable-512:512; do
    [ "$(size_of "$art/icons/${pair%%:*}.png")" = "${pair##*:}x${pair##*:}" ] || fail "icon ${pair%%:*}"
done
echo "ok: icon sizes"

# The Qt program and the page show exactly the pictures the Win32 program carries, and the
# desktop's large icons are the .ico file's true-colour images (the last two in it).
for name in help_face_green help_face_red help_face_blue help_picture; do
    [ "$(differing 0 "$res/$name.bmp" "$art/$name.png")" = 0 ] || fail "$name.png is not $name.bmp"
done
frames=$(identify "$res/kintrel.ico" | wc -l)
[ "$(differing 0 "$res/kintrel.ico[$((frames - 2))]" "$art/icons/128.png")" = 0 ] ||
    fail "icons/128.png is not the .ico file's 128-pixel image"
[ "$(differing 0 "$res/kintrel.ico[$((frames - 1))]" "$art/icons/256.png")" = 0 ] ||
    fail "icons/256.png is not the .ico file's 256-pixel image"
echo "ok: the scale-1 pictures are the Win32 program's"

# A drawing at scale 2 is twice the size, and more than its scale-1 picture magnified: its
# rims, marks and texts are drawn anew.
for name in help_face_green help_face_red help_face_blue "${help_pictures[@]}"; do
    one=$(size_of "$art/$name.png")
    w=${one%x*}
    h=${one#*x}
    [ "$(size_of "$art/$name@2x.png")" = "$((2 * w))x$((2 * h))" ] || fail "$name@2x.png size"
    convert "$art/$name.png" -scale 200% "$work/doubled.png"
    new=$(differing 10% "$work/doubled.png" "$art/$name@2x.png")
    [ "$new" -gt $((w * h / 50)) ] || fail "$name@2x.png is its scale-1 picture magnified ($new)"
done
echo "ok: the @2x drawings"

# The help picture in every other language: at both scales the English picture's size, and with
# words of its own. Two languages' pictures differ on more than a twentieth of the sheet; one
# that differs from English's, or from another language's, on less than a fiftieth has kept
# their words, the heading at most changed.
for ((i = 1; i < ${#help_pictures[@]}; ++i)); do
    name=${help_pictures[i]}
    for suffix in "" "@2x"; do
        picture=$art/$name$suffix.png
        [ -f "$picture" ] || {
            fail "$name$suffix.png is missing"
            continue
        }
        one=$(size_of "$art/help_picture$suffix.png")
        [ "$(size_of "$picture")" = "$one" ] || fail "$name$suffix.png is $(size_of "$picture"), not $one"
        w=${one%x*}
        h=${one#*x}
        for other in "${help_pictures[@]:0:i}"; do
            own=$(differing 10% "$art/$other$suffix.png" "$picture")
            [ "$own" -gt $((w * h / 50)) ] ||
                fail "$name$suffix.png reads as $other$suffix.png ($own pixels differ)"
        done
    done
done
for picture in "$art"/help_picture_*.png; do
    name=$(basename "$picture" .png)
    name=${name%@2x}
    [[ " ${help_pictures[*]} " == *" $name "* ]] || fail "$(basename "$picture") belongs to no language of the catalog"
done
echo "ok: the help picture in ${#help_pictures[@]} languages"

# The scalable icon, rendered, covers the bitmap icon's pixels at 256 and at 512 except along
# the edges of its shapes, where a renderer smooths: a shape out of place by even a few
# pixels differs on several times as many.
for pair in 96:256 192:512; do
    density=${pair%%:*}
    size=${pair##*:}
    convert -background black -density "$density" "$art/icons/kintrel.svg" "$work/svg.png"
    [ "$(size_of "$work/svg.png")" = "${size}x$size" ] || fail "the SVG renders at $(size_of "$work/svg.png")"
    off=$(differing 30% "$work/svg.png" "$art/icons/$size.png")
    [ "$off" -lt $((size * size / 20)) ] || fail "the SVG at $size differs from $size.png on $off pixels"
done
echo "ok: the scalable icon"

# Maskable: black to every corner, nothing but black outside the central 80% circle, and the
# motif inside it.
m="$art/icons/maskable-512.png"
outside=$(convert "$m" -fill black -draw "circle 256,256 256,52" -format '%[fx:maxima]' info:)
[ "$outside" = 0 ] || fail "the maskable icon has colour outside its safe zone"
[ "$(convert "$m" -format '%[fx:maxima]' info:)" != 0 ] || fail "the maskable icon is all black"
echo "ok: the maskable icon's safe zone"

[ "$failures" = 0 ] || kintrel_fail "$failures of the checks"
