#!/bin/bash
# Builds every tree once and writes what a release ships into dist/: the Windows installer and
# zip, the Debian package, the web site as a zip, and SHA256SUMS over them.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/common.sh
. tools/lib/common.sh
KINTREL_FAIL_PREFIX=release:
build=$KINTREL_BUILD_ROOT
dist=$KINTREL_ROOT/dist

kintrel_install native qt win web package

# The version is written once, as the CMake project version; each tree configures it into
# generated/kintrel_version.hpp.
tree_version() { # TREE_DIR
    sed -n 's/^#define KINTREL_VERSION_TEXT "\(.*\)"$/\1/p' "$1/generated/kintrel_version.hpp"
}

kintrel_build win -- all kintrel_windows_packages
kintrel_build native -- all package
kintrel_build web

version=$(tree_version "$build/win")
for tree in native web; do
    [ "$(tree_version "$build/$tree")" = "$version" ] ||
        kintrel_fail "the $tree tree is at version $(tree_version "$build/$tree"), win at $version"
done

# Only this version's files: a build tree may still hold those of an earlier one.
rm -rf "$dist"
mkdir -p "$dist"
cp "$build/win/package/kintrel-$version-x64.msi" "$build/win/package/kintrel-$version-win64.zip" \
    "$dist/"
# The package's own version may carry a Debian revision after the upstream one.
shopt -s nullglob
debs=("$build/native/package/kintrel_${version}"[-_]*.deb)
shopt -u nullglob
[ ${#debs[@]} -gt 0 ] || kintrel_fail "no Debian package of $version in $build/native/package"
cp "${debs[@]}" "$dist/"

# The site folder is the whole page; the zip holds it under one folder of the version's name.
site_stage=$(mktemp -d -t kintrel-site.XXXXXX)
kintrel_at_exit "rm -rf '$site_stage'"
cp -r "$build/web/site" "$site_stage/kintrel-$version-web"
(cd "$site_stage" && cmake -E tar cf "$dist/kintrel-$version-web.zip" --format=zip \
    "kintrel-$version-web")

(cd "$dist" && sha256sum -- * >SHA256SUMS.new && mv SHA256SUMS.new SHA256SUMS)
echo "release: $version in $dist"
(cd "$dist" && ls -l)
