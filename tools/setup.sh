#!/bin/bash
# Installs every package the build, the game and the tests need, on a fresh Debian machine.
set -euo pipefail

packages=(
    cmake ninja-build g++ googletest clang libclang-rt-14-dev clang-format
    g++-mingw-w64-x86-64 mingw-w64-tools binutils-mingw-w64-x86-64
    wine wine64 fonts-wine
    xvfb xdotool x11-utils imagemagick libx11-dev libxfixes-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
