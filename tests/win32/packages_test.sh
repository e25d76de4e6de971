#!/bin/bash
# The Windows downloads as a player meets them: the portable zip unpacked, and the installer
# installed, started from its Start-menu shortcut, upgraded and removed in the test Wine prefix.
#   packages_test.sh zip ZIP EXE VERSION
#   packages_test.sh install MSI NEXT_MSI EXE ICON VERSION NEXT_VERSION
# The install test needs the prefix and the display that tools/test.sh sets up.
set -euo pipefail
# Failing, clean-up at exit, a work folder and the window wait, as the other test scripts have
# them.
# shellcheck source=tools/lib/e2e.sh
. "$(dirname "$0")/../../tools/lib/e2e.sh"

# --- the zip ---

check_zip() { # ZIP EXE VERSION
    local zip=$1 exe=$2 version=$3 folder
    kintrel_work_start zip
    local dir=$KINTREL_WORK
    unzip -tq "$zip" >/dev/null || kintrel_fail "unzip finds the archive damaged"
    unzip -q "$zip" -d "$dir"
    folder="$dir/kintrel-$version-win64"
    [ "$(cd "$dir" && find . -type f | sort | tr '\n' ' ')" = \
        "./kintrel-$version-win64/README.txt ./kintrel-$version-win64/kintrel.exe " ] ||
        kintrel_fail "the archive holds: $(cd "$dir" && find . | tr '\n' ' ')"
    cmp -s "$folder/kintrel.exe" "$exe" ||
        kintrel_fail "kintrel.exe in the zip is not the one built"
    local readme="$folder/README.txt" lines crlf
    lines=$(wc -l <"$readme")
    crlf=$(grep -c $'\r$' "$readme" || true)
    [ "$lines" -ge 5 ] && [ "$crlf" = "$lines" ] ||
        kintrel_fail "README.txt: $crlf of $lines lines end in CR LF"
    [ "$(tail -c 2 "$readme" | od -An -c | tr -d ' ')" = '\r\n' ] ||
        kintrel_fail "README.txt does not end with a line end"
    grep -q "Kintrel $version" "$readme" || kintrel_fail "README.txt does not name version $version"
    grep -q 'HKEY_CURRENT_USER\\Software\\Tallow Brightmesh\\kintrel\\Configure' "$readme" ||
        kintrel_fail "README.txt does not say where the level is stored"
    echo "zip: kintrel.exe and README.txt of $version"
}

# --- the installer ---

# Wine turns every Start-menu shortcut into a desktop entry of the Linux user's own menu: the
# tests keep the host's menu as it was.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES,}winemenubuilder.exe=d"
readonly uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
readonly level_key='HKCU\Software\Tallow Brightmesh\kintrel'

# Wine's helpers inherit the stdio of the process that starts them: keep it off any pipe.
quiet_wine() { wine "$@" </dev/null >/dev/null 2>&1; }

msiexec() { # ARGS...: the exit status of msiexec
    local status=0
    quiet_wine msiexec "$@" || status=$?
    return "$status"
}

reg_query() { # KEY [ARGS...]: reg.exe's output without the CRs
    wine reg query "$@" </dev/null 2>/dev/null | tr -d '\r'
}

# The installed-programs entries named Kintrel, one "KEY|VERSION|PUBLISHER" line each.
kintrel_entries() {
    reg_query "$uninstall_key" /s | awk '
        /^HKEY_/ { if (name == "Kintrel") print key "|" version "|" publisher
                   key = $0; name = version = publisher = "" }
        $1 == "DisplayName" { name = substr($0, index($0, "REG_SZ") + 10) }
        $1 == "DisplayVersion" { version = substr($0, index($0, "REG_SZ") + 10) }
        $1 == "Publisher" { publisher = substr($0, index($0, "REG_SZ") + 10) }
        END { if (name == "Kintrel") print key "|" version "|" publisher }'
}

stored_level() { # the Level value as reg.exe shows it ("0x2"), or nothing
    reg_query "$level_key\\Configure" /v Level | awk '$1 == "Level" { print $2 " " $3 }'
}

program_dir() { echo "$WINEPREFIX/drive_c/Program Files/Kintrel"; }

# Start-menu shortcuts named Kintrel: the machine's menu on Windows, the user's own under Wine.
shortcuts() {
    find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/Kintrel.lnk' 2>/dev/null || true
}

expect_installed() { # VERSION EXE
    local version=$1 exe=$2 entries
    cmp -s "$(program_dir)/kintrel.exe" "$exe" ||
        kintrel_fail "$version: Program Files\\Kintrel\\kintrel.exe is not the program built"
    [ "$(shortcuts | wc -l)" = 1 ] || kintrel_fail "$version: shortcuts: $(shortcuts)"
    entries=$(kintrel_entries)
    [ "$(echo "$entries" | grep -c .)" = 1 ] ||
        kintrel_fail "$version: installed-programs entries: $entries"
    [ "$(echo "$entries" | cut -d'|' -f2-)" = "$version|Tallow Brightmesh" ] ||
        kintrel_fail "entry: $entries (want version $version, publisher Tallow Brightmesh)"
}

expect_removed() { # WHEN
    [ ! -e "$(program_dir)" ] || kintrel_fail "$1: Program Files\\Kintrel is still there"
    [ -z "$(shortcuts)" ] || kintrel_fail "$1: the shortcut is still there: $(shortcuts)"
    [ -z "$(kintrel_entries)" ] || kintrel_fail "$1: still listed: $(kintrel_entries)"
}

# The path a shortcut points at, as Windows writes it in the link (its local base path).
shortcut_target() { # LNK
    grep -a -o '[A-Z]:\\[[:print:]]*\.exe' "$1" | head -n 1
}

# The icon a shortcut shows: its location is kept in UTF-16, which reads as ASCII without the NULs.
shortcut_icon() { # LNK
    tr -d '\000' <"$1" | grep -a -o '[A-Z]:\\[^:[:cntrl:]]*\.ico' | head -n 1
}

focused_title() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }
game_has_focus() { [ "$(focused_title)" = kintrel ]; }

play_from_shortcut() { # LNK INSTALLED_EXE ICON: start the game from the shortcut, then Escape
    local lnk=$1 target icon status=0
    target=$(shortcut_target "$lnk")
    [ -n "$target" ] || kintrel_fail "no program path in $lnk"
    [ "$(winepath -u "$target" 2>/dev/null)" -ef "$2" ] ||
        kintrel_fail "the shortcut points at $target, not at the installed program"
    icon=$(shortcut_icon "$lnk")
    [ -n "$icon" ] && cmp -s "$(winepath -u "$icon" 2>/dev/null)" "$3" ||
        kintrel_fail "the shortcut's icon '$icon' is not kintrel.ico"
    # start.exe opens the link as Explorer would and waits for the program it starts. A failed
    # check ends the script: the game goes with it.
    kintrel_end_at_exit game
    timeout 120 wine start /wait /unix "$lnk" </dev/null >/dev/null 2>&1 &
    game=$!
    # The window is kintrel.exe's, not start.exe's: no process to match it to.
    kintrel_wait_window kintrel 60 >/dev/null ||
        kintrel_fail "no window titled kintrel appeared after starting $lnk"
    # Wine hands the keyboard focus to the new window by itself; the key waits for that. The
    # focused window is asked for its title, not its id: Wine may replace a window's X
    # counterpart while it sets the window up.
    kintrel_until 300 game_has_focus ||
        kintrel_fail "the game window never took the keyboard focus ('$(focused_title)')"
    xdotool key Escape
    # The key's release can be lost when the window closes on the press.
    xdotool keyup Escape
    wait "$game" || status=$?
    game=
    [ "$status" = 0 ] || kintrel_fail "the game started from the shortcut ended with status $status"
}

check_install() { # MSI NEXT_MSI EXE ICON VERSION NEXT_VERSION
    local msi=$1 next_msi=$2 exe=$3 icon=$4 version=$5 next_version=$6 code
    [ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] ||
        kintrel_fail "needs the Wine prefix and display of tools/test.sh"

    # A run that was killed half-way may have left the game installed.
    for code in $(kintrel_entries | sed -n 's/.*\\\({[0-9A-F-]*}\)|.*/\1/p'); do
        msiexec /x "$code" /qn || kintrel_fail "could not remove $code left by an earlier run"
    done
    expect_removed "before the test"
    quiet_wine reg delete "$level_key" /f || true
    [ -z "$(stored_level)" ] || kintrel_fail "the level could not be cleared"

    msiexec /i "$msi" /qn || kintrel_fail "msiexec /i $msi failed with status $?"
    expect_installed "$version" "$exe"
    # The icon of the installed-programs list, kept by Windows Installer.
    local product_icon
    product_icon=$(reg_query 'HKLM\Software\Classes\Installer\Products' /s |
        awk '$1 == "ProductIcon" { print $3 }')
    [ -n "$product_icon" ] && cmp -s "$(winepath -u "$product_icon" 2>/dev/null)" "$icon" ||
        kintrel_fail "the product icon '$product_icon' is not kintrel.ico"
    echo "install: $version in Program Files, one shortcut, listed with its publisher and icon"

    play_from_shortcut "$(shortcuts)" "$(program_dir)/kintrel.exe" "$icon"
    [ "$(stored_level)" = "REG_DWORD 0x0" ] ||
        kintrel_fail "after Escape the game stored '$(stored_level)', not Easy (0)"
    echo "shortcut: with the icon, it starts the installed game, which stores its level at Escape"

    msiexec /x "$msi" /qn || kintrel_fail "msiexec /x $msi failed with status $?"
    expect_removed "after msiexec /x"
    [ "$(stored_level)" = "REG_DWORD 0x0" ] ||
        kintrel_fail "removal touched the player's level: '$(stored_level)'"
    echo "remove: program, shortcut and entry gone, the stored level kept"

    msiexec /i "$msi" /qn || kintrel_fail "msiexec /i $msi (again) failed with status $?"
    msiexec /i "$next_msi" /qn || kintrel_fail "msiexec /i $next_msi failed with status $?"
    expect_installed "$next_version" "$exe"
    echo "upgrade: $next_version replaced $version, one entry"
    if msiexec /i "$msi" /qn; then
        kintrel_fail "the older $version installed over $next_version"
    fi
    expect_installed "$next_version" "$exe"
    echo "downgrade: $version refused over $next_version"

    msiexec /x "$next_msi" /qn || kintrel_fail "msiexec /x $next_msi failed with status $?"
    expect_removed "after removing $next_version"
    [ "$(stored_level)" = "REG_DWORD 0x0" ] ||
        kintrel_fail "the upgrade lost the level: '$(stored_level)'"
    quiet_wine reg delete "$level_key" /f || true
}

case "${1:-}" in
zip)
    shift
    check_zip "$@"
    ;;
install)
    shift
    check_install "$@"
    ;;
*)
    kintrel_fail -s 2 "usage: $0 zip ZIP EXE VERSION |" \
        "install MSI NEXT_MSI EXE ICON VERSION NEXT_VERSION"
    ;;
esac
