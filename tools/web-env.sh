# Sourced by the browser build's scripts (test-web.sh, run-web.sh, bench-web.sh): installs what
# the page, its tests and its bench need, and builds the page in its own tree.

# Debian's packages: Emscripten, Chromium, ImageMagick for the artwork; Node.js and npm only
# when the machine has none of its own.
kintrel_web_setup() {
    local packages=(emscripten chromium imagemagick cmake ninja-build fonts-dejavu-core)
    command -v node >/dev/null 2>&1 || packages+=(nodejs)
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "web: installing ${missing[*]}"
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        export DEBIAN_FRONTEND=noninteractive
        # Another install may hold the lock for a while: wait for it rather than fail.
        "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
        "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
            "${missing[@]}" >/dev/null
    fi
    # Debian's emcc finds its JavaScript optimiser's parser (acorn) only here.
    export NODE_PATH=/usr/share/nodejs
}

# Playwright as the committed lock file pins it, without a browser of its own.
kintrel_web_npm() {
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
}

# build/web: the page in $1/site, ready for any static server.
kintrel_web_build() {
    emcmake cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$1"
}
