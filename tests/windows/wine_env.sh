# SPDX-License-Identifier: Zlib
# Sourced by the tests that run the Windows release under Wine: Debian's Wine
# programs, a fresh prefix, Windows paths for files under Wine's Z: drive,
# and one replay verified by both systems. The caller sets WINEPREFIX.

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
