# SPDX-License-Identifier: Zlib
# Sourced by the tests that run the Windows release under Wine: Debian's Wine
# programs, a fresh prefix, Windows paths for files under Wine's Z: drive,
# and one replay verified by both systems. The caller sets WINEPREFIX and
# $work (its scratch folder) and defines fail().

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver64
export WINEDEBUG=-all
# No offer to fetch Wine's .NET and HTML parts into a new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

# A Windows path for a file under Wine's Z: drive.
windows_path() { echo "Z:$1" | tr / '\\'; }

# Makes the prefix $WINEPREFIX; the log goes to $1.
new_wine_prefix() {
    "$wine" wineboot --init >"$1" 2>&1 || return 1
    "$wineserver" -w
}

# unpack_release <zip>: the Windows release unpacked into $work; $game is its
# folder.
unpack_release() {
    (cd "$work" && unzip -q "$1") || fail "cannot unpack $1"
    game=$(echo "$work"/tumbleroo-*-windows-x64)
    [ -f "$game/tumbleroo.exe" ] || fail "no tumbleroo.exe in $1"
}

# No window manager runs on the tests' X server. Wine's windows default to
# being managed by one, and Wine then waits on the window manager's state
# changes: hiding the re-shown window of the thank-you page never returned and
# the program never ended. Unmanaged windows are what a bare X server gives.
unmanaged_windows() {
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >"$work/reg.log" 2>&1 ||
        fail "cannot make Wine's windows unmanaged: $(cat "$work/reg.log")"
    "$wineserver" -w
}

# verify_on_both <Linux program> <tumbleroo.exe> <replay>: prints both
# systems' verdicts; fails unless tumbleroo.exe says the score matches and
# both say the same after the file's name (each begins with the name as its
# system prints it; Windows backslashes come out escaped).
verify_on_both() {
    local linux_line wine_line
    linux_line=$("$1" --verify "$3" | sed 's|^.*\.rpl: |R: |')
    wine_line=$("$wine" "$2" --verify "$(windows_path "$3")" 2>&1 | tr -d '\r' |
                sed 's|^.*\.rpl: |R: |')
    echo "Linux: $(basename "$3") $linux_line"
    echo "Wine:  $(basename "$3") $wine_line"
    case "$wine_line" in *"score matches") ;; *) return 1 ;; esac
    [ "$linux_line" = "$wine_line" ]
}
