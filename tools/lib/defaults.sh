# Sourced first by every script: each setting that a script takes from its environment gets its
# default here, and nowhere else.
# shellcheck shell=bash
# shellcheck disable=SC2034 # read by the scripts and helpers that source this file

# The repository's top.
KINTREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The folder that holds every build tree (native, win, web, fuzz, play, ...). Exported, so that
# the scripts a script calls build in the same one.
export KINTREL_BUILD_ROOT="${KINTREL_BUILD_ROOT:-$KINTREL_ROOT/build}"

# The MinGW tree that tools/make-art.sh builds the artwork generator in, apart from the tests'.
KINTREL_ART_BUILD="${KINTREL_ART_BUILD:-$KINTREL_BUILD_ROOT/art}"

# tools/fuzz.sh: the clang tree, and the executions per target and the seed of a --long run.
KINTREL_FUZZ_TREE="${KINTREL_FUZZ_TREE:-$KINTREL_BUILD_ROOT/fuzz}"
KINTREL_FUZZ_LONG_RUNS="${KINTREL_FUZZ_LONG_RUNS:-10000000}"
KINTREL_FUZZ_SEED="${KINTREL_FUZZ_SEED:-1}"

# The port that tools/run.sh --web serves the page on; the tests and the bench take a free one.
KINTREL_WEB_PORT="${KINTREL_WEB_PORT:-8080}"

# The screen of the private virtual display. Its number is never chosen here: Xvfb takes a free
# one (tools/lib/display.sh).
KINTREL_SCREEN_SIZE=1920x1200

# Wine, in every prefix of ours: 64-bit; no offer to install .NET or Gecko on a fresh prefix; no
# debug channel (tools/wine-run.sh turns the error messages back on for test processes). The Wine
# helpers export them; a WINEDEBUG or WINEDLLOVERRIDES of the caller's own is kept.
WINEARCH=win64
WINEDEBUG="${WINEDEBUG:--all}"
WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
