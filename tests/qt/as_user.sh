#!/bin/bash
# Runs the settings and statistics tests that need an ordinary user as nobody: root ignores file
# modes. The test program is copied where nobody can reach it, whatever folder the build tree
# lives in.
# Usage: as_user.sh PATH-TO-KINTREL_QT_TESTS
set -euo pipefail
# shellcheck source=tools/lib/e2e.sh
. "$(dirname "$0")/../../tools/lib/e2e.sh"
# In /tmp, which nobody can reach: the caller's TMPDIR may be private to root.
TMPDIR=/tmp kintrel_work_start qt-user
work=$KINTREL_WORK
chmod 755 "$work"
# Nobody's own temporary folder.
mkdir -m 1777 "$work/tmp"
cp "$1" "$work/kintrel_qt_tests"
chmod 755 "$work/kintrel_qt_tests"
cd "$work"
# Not exec: the work folder goes when the script ends.
env HOME="$work" TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen KINTREL_AS_USER=1 \
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
    "$work/kintrel_qt_tests" --gtest_filter='settings_as_user.*:statistics_as_user.*'
