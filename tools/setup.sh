#!/bin/bash
# Installs every package the build, the game and the tests need, on a fresh Debian machine.
# Usage: tools/setup.sh [native]   (native: only what the native Qt game and its headless start need)
set -euo pipefail

# The native tree (portable library, the Qt game) and a headless start of the game.
native_packages=(
    cmake ninja-build g++ googletest libx11-dev libxfixes-dev
    xvfb xdotool x11-utils imagemagick
)
# The native desktop game on Qt 6 Widgets; installed without recommends (about 76 MB). Liberation
# Sans is its controls' dialog font.
qt_packages=(qt6-base-dev fonts-dejavu-core fonts-liberation)
# Everything else the tests and tools need: the Win32 tree under Wine, fuzzing, formatting, and
# the Debian package of the Qt game (dpkg-shlibdeps, desktop-file-validate).
packages=(
    clang libclang-rt-14-dev clang-format
    g++-mingw-w64-x86-64 mingw-w64-tools binutils-mingw-w64-x86-64
    wine wine64 fonts-wine
    dpkg-dev desktop-file-utils
)
[ "${1:-}" = native ] && packages=()
packages+=("${native_packages[@]}")

missing_of() { # PACKAGE...: prints those not installed
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_qt < <(missing_of "${qt_packages[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#missing_qt[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]} ${missing_qt[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another installer may hold the package lock for a while: wait for it rather than fail.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900)
"${apt[@]}" update -qq
[ ${#missing[@]} -eq 0 ] || "${apt[@]}" install -y -qq "${missing[@]}" >/dev/null
[ ${#missing_qt[@]} -eq 0 ] ||
    "${apt[@]}" install -y -qq --no-install-recommends "${missing_qt[@]}" >/dev/null
