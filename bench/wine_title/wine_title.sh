#!/bin/bash
# SPDX-License-Identifier: Zlib
# The Windows release's start under Wine on the current X display (run it
# under tests/desktop/with_xvfb.sh): the zip unpacked with a fresh Wine
# prefix, then tumbleroo.exe started RUNS times. For each start: seconds to
# "Finished Loading" in Debug.txt and to the first picture of the title screen
# (sky above, grass below, read from the window), then the debug overlay (F12)
# shown on the title and the window kept as <shots>/title-overlay-<n>.png:
# its frame rate is read off that picture. The load average is printed
# beside each run: figures from a busy machine say little.
# Usage: wine_title.sh <zip> <shots folder> [RUNS (3)]
set -u
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots=$2
runs=${3:-3}
title="#243 : Tumbleroo in a Quimbo Costume"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/windows/wine_env.sh"

mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
work=$(mktemp -d) || exit 1
export WINEPREFIX="$work/prefix"
fail() {
    echo "wine title: $*" >&2
    "$wineserver" -k 2>/dev/null
    rm -rf "$work"
    exit 1
}
unpack_release "$zip"
new_wine_prefix "$work/wineboot.log" || fail "wineboot failed"
unmanaged_windows

since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }'; }
game_window() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1; }

# Whether the window shows the title screen: sky blue at (400, 250), grass
# green at (450, 580) of the 800 x 600 picture (tests/web/browser_test.mjs
# reads the canvas the same way).
title_showing() {
    local window=$1 sky grass
    read -r sky grass < <(import -window "$window" png:- 2>/dev/null |
        /usr/bin/convert - -format '%[pixel:p{400,250}] %[pixel:p{450,580}]\n' info: 2>/dev/null |
        sed 's/s\?rgba\?(\([0-9]*\),\([0-9]*\),\([0-9]*\)[^)]*)/\1,\2,\3/g')
    [ -n "$grass" ] || return 1
    awk -v s="$sky" -v g="$grass" 'BEGIN {
        split(s, a, ","); split(g, b, ",")
        exit !(a[3] > a[1] + 60 && a[3] > a[2] + 30 && b[2] > b[1] + 40 && b[2] > b[3] + 20) }'
}

for run in $(seq 1 "$runs"); do
    rm -f "$game/Files/Debug.txt"
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    began=$(date +%s.%N)
    "$wine" "$game/tumbleroo.exe" >"$work/program.log" 2>&1 &
    pid=$!
    loaded="" shown="" window=""
    for _ in $(seq 1 1200); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
        if [ -z "$loaded" ] && grep -q "^Finished Loading" "$game/Files/Debug.txt" 2>/dev/null; then
            loaded=$(since "$began")
        fi
        [ -n "$window" ] || window=$(game_window)
        if [ -n "$loaded" ] && [ -n "$window" ] && title_showing "$window"; then
            shown=$(since "$began")
            break
        fi
        sleep 0.05
    done
    [ -n "$shown" ] || fail "no title screen within the time allowed"
    engine=$(grep -A3 "^Engine Test" "$game/Files/Debug.txt" | tr -d '\r' | grep -o 'Main sprites : [0-9]*')
    sleep 2
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key F12
    sleep 5
    import -window "$window" "$shots/title-overlay-$run.png" 2>/dev/null
    echo "run $run: Finished Loading $loaded s, title screen $shown s after the start;" \
         "$engine; load before $load, after $(cut -d' ' -f1-3 /proc/loadavg);" \
         "overlay: $shots/title-overlay-$run.png"
    "$wineserver" -k 2>/dev/null
    wait "$pid" 2>/dev/null
done
"$wineserver" -k 2>/dev/null
rm -rf "$work"
