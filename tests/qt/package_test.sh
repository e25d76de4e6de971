#!/bin/bash
# Builds the Debian package with CPack, checks its file list and dependencies, runs lintian and
# appstreamcli on it, validates its desktop entry and the translations of its texts, unpacks it
# into a temporary root, asks the unpacked program for --help and --version with no display and
# starts it on a private Xvfb.
# Usage: package_test.sh NATIVE-BUILD-DIR
set -euo pipefail
build=$1
here=$(dirname "$0")
# The work folder, failing, clean-up at exit and the display, as the run script has them.
# shellcheck source=tools/lib/e2e.sh
. "$here/../../tools/lib/e2e.sh"

kintrel_work_start qt-deb
work=$KINTREL_WORK

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/package/kintrel_${version}_amd64.deb"
rm -f "$deb"
(cd "$build" && cpack --config CPackConfig.cmake >"$work/cpack.log" 2>&1) ||
    kintrel_fail "cpack (its log follows)"
[ -f "$deb" ] || kintrel_fail "no $deb; $build/package holds: $(ls "$build/package" 2>&1)"
echo "ok: built $(basename "$deb")"

app_id=org.kintrel.Kintrel
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/files.txt"
expected="./usr/games/kintrel
./usr/share/applications/$app_id.desktop
./usr/share/metainfo/$app_id.metainfo.xml
./usr/share/man/man6/kintrel.6.gz
./usr/share/doc/kintrel/copyright
./usr/share/doc/kintrel/changelog.gz
./usr/share/lintian/overrides/kintrel"
# The hicolor sizes, as src/qt/CMakeLists.txt lists them, and the scalable drawing.
sizes=(16 22 24 32 48 64 128 256 512)
expected+=$'\n'"./usr/share/icons/hicolor/scalable/apps/$app_id.svg"
for size in "${sizes[@]}"; do
    expected+=$'\n'"./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
done
[ "$(cat "$work/files.txt")" = "$(sort <<<"$expected")" ] ||
    kintrel_fail "the package holds:"$'\n'"$(cat "$work/files.txt")"$'\n'"expected:"$'\n'"$(
        sort <<<"$expected")"
echo "ok: file list"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-dejavu-core \
    fonts-liberation; do
    grep -q "\b$needed\b" <<<"$depends" || kintrel_fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || kintrel_fail "architecture"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || kintrel_fail "section"
echo "ok: Depends: $depends"

# What Debian's own checker says, every tag at every level: none is left. The classification
# lines (not faults) are asked for too, as the sign that it read this package.
lintian -EvI --pedantic -L +classification --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 ||
    kintrel_fail "lintian:"$'\n'"$(cat "$work/lintian.txt")"
if tags=$(grep -E '^[EWIPX]: ' "$work/lintian.txt"); then
    kintrel_fail "lintian found these tags:"$'\n'"$tags"
fi
grep -qx "C: kintrel: trimmed-field Version $version" "$work/lintian.txt" ||
    kintrel_fail "lintian did not read the package:"$'\n'"$(cat "$work/lintian.txt")"
echo "ok: lintian -EvI --pedantic: no tag at any level"

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" ||
    kintrel_fail "desktop-file-validate"
grep -qx 'Exec=/usr/games/kintrel' "$root/usr/share/applications/$app_id.desktop" ||
    kintrel_fail "the menu entry does not start /usr/games/kintrel"
grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" ||
    kintrel_fail "the menu entry's icon is not $app_id"
for size in "${sizes[@]}"; do
    got=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
    [ "$got" = "${size}x$size" ] || kintrel_fail "icon $size is $got"
done
got=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg")
[ "$got" = 256x256 ] || kintrel_fail "the scalable icon reads as $got"
echo "ok: desktop entry and icons"

metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 ||
    kintrel_fail "appstreamcli validate --no-net:"$'\n'"$(cat "$work/appstream.txt")"
# The newest release is this version, with the date of its CHANGELOG.md heading.
heading=$(grep -m1 -E '^## [0-9]' "$here/../../CHANGELOG.md")
date=$(sed -E 's/^## [^ ]+ \(([0-9-]+)\)$/\1/' <<<"$heading")
grep -q "<release version=\"$version\" date=\"$date\">" "$metainfo" ||
    kintrel_fail "the metainfo names no release $version of $date"
grep -q "<id>$app_id</id>" "$metainfo" && grep -q "<launchable type=\"desktop-id\">$app_id.desktop<" \
    "$metainfo" || kintrel_fail "the metainfo's id or launchable"
# The screenshot named there is our own first-board picture, at the size the metainfo gives.
shot=$(identify -format '%w" height="%h' "$here/../../src/qt/packaging/first-board.png")
grep -q "<image type=\"source\" width=\"$shot\">https://[^<]*/screenshots/first-board.png</image>" \
    "$metainfo" || kintrel_fail "the metainfo's screenshot is not first-board.png ($shot)"
echo "ok: appstreamcli validate --no-net; release $version of $date; the screenshot"

# The menu entry's and the metainfo's texts in every language of the catalog, as the catalog has
# them: the tests of the staged files, run on the unpacked ones.
KINTREL_DESKTOP_ENTRY="$root/usr/share/applications/$app_id.desktop" KINTREL_METAINFO="$metainfo" \
    QT_QPA_PLATFORM=offscreen "$build/tests/qt/kintrel_qt_tests" --gtest_filter='*packaged_*' \
    >"$work/texts.txt" 2>&1 || kintrel_fail "the packaged texts:"$'\n'"$(cat "$work/texts.txt")"
grep -qE '^\[  PASSED  \] [1-9][0-9]* tests' "$work/texts.txt" ||
    kintrel_fail "no test of the packaged texts ran:"$'\n'"$(cat "$work/texts.txt")"
echo "ok: the menu entry and the metainfo in every language of the catalog"

changelog=$(zcat "$root/usr/share/doc/kintrel/changelog.gz")
[ "$(head -n 1 <<<"$changelog")" = "kintrel ($version) unstable; urgency=medium" ] ||
    kintrel_fail "changelog starts: $(head -n 1 <<<"$changelog")"
# Every item of the newest CHANGELOG.md entry is there, with its first words.
awk '/^## /{n++} n==1 && /^- /{print substr($0, 3, 30)}' "$here/../../CHANGELOG.md" |
    while read -r words; do
        grep -qF "  * $words" <<<"$changelog" || kintrel_fail "changelog lacks '$words'"
    done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
    "$root/usr/share/doc/kintrel/copyright" || kintrel_fail "copyright is not DEP-5"
echo "ok: changelog made from CHANGELOG.md, machine-readable copyright"

# --help and --version answer with no display at all; a wrong argument is a usage error.
program="$root/usr/games/kintrel"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
out=$("${no_display[@]}" "$program" --version 2>"$work/err.txt") ||
    kintrel_fail "--version exit status $?"
[ "$out" = "kintrel $version" ] && [ ! -s "$work/err.txt" ] ||
    kintrel_fail "--version printed '$out' $(cat "$work/err.txt")"
out=$("${no_display[@]}" "$program" --help 2>"$work/err.txt") ||
    kintrel_fail "--help exit status $?"
[[ "$out" == "Usage: kintrel [--puzzle ID | --daily [YYYY-MM-DD] | --help | --version]"* ]] && [ ! -s "$work/err.txt" ] ||
    kintrel_fail "--help printed '$out' $(cat "$work/err.txt")"
status=0
out=$("${no_display[@]}" "$program" --no-such-option 2>"$work/err.txt") || status=$?
[ "$status" = 2 ] && [ -z "$out" ] && grep -q '^Usage: kintrel' "$work/err.txt" ||
    kintrel_fail "a wrong option gave status $status, '$out', $(cat "$work/err.txt")"
echo "ok: --version, --help and a wrong option, with no display"

kintrel_display_start
kintrel_end_at_exit pid
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
"$root/usr/games/kintrel" </dev/null >"$work/out.log" 2>&1 &
pid=$!
wid=$(kintrel_wait_window Kintrel 30 "$pid") ||
    kintrel_fail "the unpacked program showed no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 300)) $((Y + 300)) key Escape
kintrel_await_end pid || kintrel_fail "Escape did not end the program"
[ "$KINTREL_STATUS" = 0 ] || kintrel_fail "exit status $KINTREL_STATUS"
grep -qx 'Level=0' "$XDG_CONFIG_HOME/Tallow Brightmesh/kintrel.conf" ||
    kintrel_fail "no level stored"
echo "ok: the unpacked program started, showed its window and ended on Escape"
