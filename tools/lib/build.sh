# Sourced: configures and builds a tree from its CMake preset (CMakePresets.json), in the build
# root the caller chose: KINTREL_BUILD_ROOT lets a second run use another folder.
# Trees: native (g++ and Qt), win (MinGW-w64), web (Emscripten), fuzz (clang with libFuzzer).
# shellcheck shell=bash

# shellcheck source=tools/lib/defaults.sh
. "$(dirname "${BASH_SOURCE[0]}")/defaults.sh"

kintrel_tree_dir() { # TREE: the tree's folder under the build root
    echo "$KINTREL_BUILD_ROOT/$1"
}

kintrel_configure() { # TREE [DIR]: configures from the preset TREE into DIR (default: the build root)
    local dir=${2:-$(kintrel_tree_dir "$1")}
    [ "$1" != web ] || kintrel_web_toolchain_env
    # Presets are looked up in the working folder: the repository's top.
    (cd "$KINTREL_ROOT" && cmake --preset "$1" -B "$dir" >/dev/null)
}

kintrel_build() { # TREE [DIR] [-- TARGET...]: configures, then builds (every target by default)
    local tree=$1 dir
    shift
    dir=$(kintrel_tree_dir "$tree")
    if [ $# -gt 0 ] && [ "$1" != -- ]; then
        dir=$1
        shift
    fi
    [ "${1:-}" != -- ] || shift
    kintrel_configure "$tree" "$dir"
    if [ $# -gt 0 ]; then
        cmake --build "$dir" --target "$@"
    else
        cmake --build "$dir"
    fi
}

kintrel_web_toolchain_env() {
    # Debian's emcc finds the parser of its JavaScript optimiser (acorn) only on this path;
    # without it every optimised link fails with "Cannot find module 'acorn'".
    export NODE_PATH=/usr/share/nodejs
}
