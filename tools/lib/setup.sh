# Sourced: installs Debian's packages for the sets a script needs, all in one apt-get run.
# Sets: native (g++ tree, unit and headless tools), qt (the desktop game and its package),
# win (MinGW and Wine), fuzz (clang's libFuzzer), web (Emscripten, Chromium, Node.js),
# package (the MSI, the Debian package's checks and AppStream), desktop (a Wayland compositor
# and an X11 window manager for the Qt program's start tests).
# shellcheck shell=bash

# Every set, as tools/setup.sh with no argument and tools/test.sh install them.
KINTREL_PACKAGE_SETS=(native qt win fuzz web package desktop)

kintrel_packages() { # SET: prints "PACKAGE" or "PACKAGE norecommends", one a line
    local base=(cmake ninja-build g++ googletest) p
    case "$1" in
    native)
        # The X helpers of the end-to-end driver and the bench, the format check, and what a
        # headless start needs: a virtual display, xdotool and screenshots; msgfmt checks the
        # translations.
        printf '%s\n' "${base[@]}" libx11-dev libxfixes-dev clang-format \
            xvfb xdotool x11-utils imagemagick gettext
        ;;
    qt)
        # Qt 6 Widgets without recommends is the whole set (about 76 MB); without a real font
        # every glyph draws as a hollow box. fontconfig's header: the game reads its
        # configuration ahead of Qt. The Debian package's checks need dpkg-shlibdeps and
        # desktop-file-validate.
        printf '%s norecommends\n' qt6-base-dev libfontconfig-dev fonts-dejavu-core \
            fonts-liberation
        printf '%s\n' dpkg-dev desktop-file-utils
        ;;
    win)
        printf '%s\n' "${base[@]}" g++-mingw-w64-x86-64 mingw-w64-tools \
            binutils-mingw-w64-x86-64 wine wine64 fonts-wine xvfb xdotool x11-utils imagemagick
        ;;
    fuzz)
        printf '%s\n' "${base[@]}" libx11-dev libxfixes-dev clang libclang-rt-14-dev
        ;;
    web)
        # Node.js and npm only when the machine has none of its own.
        # xdpyinfo (x11-utils) tells tools/run.sh --web whether a display is there.
        p=(emscripten chromium cmake ninja-build fonts-dejavu-core x11-utils)
        command -v node >/dev/null 2>&1 || p+=(nodejs)
        command -v npm >/dev/null 2>&1 || p+=(npm)
        printf '%s norecommends\n' "${p[@]}"
        ;;
    package)
        # wixl builds the MSI on Linux; lintian and appstreamcli are the packagers' own checks.
        printf '%s\n' wixl msitools lintian appstream zip unzip fakeroot man-db
        ;;
    desktop)
        # weston's headless back end and Qt's Wayland plugin; openbox as a real X11 manager.
        printf '%s norecommends\n' weston qt6-wayland openbox
        ;;
    *)
        echo "setup: no package set named '$1' (${KINTREL_PACKAGE_SETS[*]})" >&2
        return 1
        ;;
    esac
}

kintrel_install() { # SET...: installs what these sets need and the machine lacks
    local set name flag lines
    local -A wanted=()
    for set in "$@"; do
        lines=$(kintrel_packages "$set") || return 1
        while read -r name flag; do
            # A package that one set wants with its recommends gets them.
            if [ "$flag" != norecommends ] || [ -z "${wanted[$name]:-}" ]; then
                wanted[$name]=${flag:-plain}
            fi
        done <<<"$lines"
    done
    # One query for all of them: the machine may be busy, and forty queries take seconds.
    local -A installed=()
    while read -r name flag; do
        [ "$flag" != ii ] || installed[$name]=1
    done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${!wanted[@]}" 2>/dev/null || true)
    local plain=() lean=()
    for name in "${!wanted[@]}"; do
        [ -z "${installed[$name]:-}" ] || continue
        if [ "${wanted[$name]}" = norecommends ]; then lean+=("$name"); else plain+=("$name"); fi
    done
    [ ${#plain[@]} -eq 0 ] && [ ${#lean[@]} -eq 0 ] && return 0

    echo "setup: installing ${plain[*]} ${lean[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # Another installer may hold the package lock for a while: wait for it rather than fail.
    local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
    "${apt[@]}" update -qq
    [ ${#plain[@]} -eq 0 ] || "${apt[@]}" install -y -qq "${plain[@]}" >/dev/null
    [ ${#lean[@]} -eq 0 ] || "${apt[@]}" install -y -qq --no-install-recommends "${lean[@]}" >/dev/null
}
