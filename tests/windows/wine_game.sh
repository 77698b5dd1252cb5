#!/bin/bash
# SPDX-License-Identifier: Zlib
# The Windows release under Wine on the current X display: the zip unpacked
# into a scratch folder, a fresh Wine prefix, and the real tumbleroo.exe
# started and driven with xdotool. It must reach the title screen (the log
# shows the engine test's result), play a short game on Easy that ends on the
# name entry, and leave Setup.ini, scores.dat and one replay behind. Then the
# replays cross the two systems: the one recorded under Wine verifies to the
# score in scores.dat with the Linux program, and replays recorded by the
# Linux program verify with tumbleroo.exe --verify under Wine.
# Screenshots of the title screen (with the frame-rate overlay), and the
# replay recorded under Wine (wine_recorded.rpl), are kept in <shots folder>.
# Usage: wine_game.sh <zip> <Linux tumbleroo> <folder of Linux replays> <shots folder>
set -u
zip=$1
linux_program=$2
linux_replays=$3
shots=$4
title="#243 : Tumbleroo in a Quimbo Costume"
source "$(dirname "$0")/wine_env.sh"

work=$(mktemp -d) || exit 1
export WINEPREFIX="$work/prefix"

fail() {
    echo "wine game: $*" >&2
    if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    [ -f "$game/Files/Debug.txt" ] && { echo "--- Debug.txt:" >&2; cat "$game/Files/Debug.txt" >&2; }
    [ -f "$work/program.log" ] && { echo "--- output:" >&2; cat "$work/program.log" >&2; }
    "$wineserver" -k 2>/dev/null
    rm -rf "$work"
    exit 1
}

tap() {  # key, seconds held
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

focus() {
    local window
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] || return 1
    xdotool mousemove --window "$window" 50 50 2>/dev/null
    xdotool windowfocus "$window" 2>/dev/null
    return 0
}

# Seconds since $began, to a tenth.
elapsed() { awk -v a="$began" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }'; }

mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
linux_replays=$(cd "$linux_replays" && pwd)
zip=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
unpack_release "$zip"
[ ! -e "$game/Files/Setup.ini" ] && [ ! -e "$game/Files/243/scores.dat" ] ||
    fail "the zip holds a player's files"

began=$(date +%s.%N)
new_wine_prefix "$work/wineboot.log" || fail "wineboot: $(cat "$work/wineboot.log")"
unmanaged_windows
echo "wine game: a fresh Wine prefix in $(elapsed) s"

# Started from another folder: the program finds Files/ beside itself.
cd /
began=$(date +%s.%N)
"$wine" "$game/tumbleroo.exe" >"$work/program.log" 2>&1 &
pid=$!

for _ in $(seq 1 1800); do
    grep -q "^Finished Loading" "$game/Files/Debug.txt" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended while loading"
    sleep 0.05
done
grep -q "^Finished Loading" "$game/Files/Debug.txt" 2>/dev/null || fail "loading did not finish in 90 s"
loaded=$(elapsed)
echo "wine game: \"Finished Loading\" $loaded s after the start; the title screen follows 2.5 s after graphics began"
grep -q "^Engine Test" "$game/Files/Debug.txt" || fail "Debug.txt has no engine test"
grep -A4 "^Engine Test" "$game/Files/Debug.txt" | tr -d '\r'
for _ in $(seq 1 100); do
    focus && break
    sleep 0.1
done
focus || fail "no window titled '$title'"
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the program ended on the title screen by itself"
import -window root "$shots/title.png" 2>/dev/null
focus
tap F12 0.1
sleep 4
import -window root "$shots/title-overlay.png" 2>/dev/null
focus
tap F12 0.1
sleep 0.5

focus
tap z 0.3  # start on Easy
sleep 1
xdotool keydown Right
for _ in 1 2 3 4; do
    tap z 0.3
    sleep 0.3
done
xdotool keyup Right
tap Left 0.8
import -window root "$shots/game.png" 2>/dev/null

# Escape held past the pause menu's first frame counts as a choice, so a slow
# machine may need another round; the record in scores.dat says it is over.
for _ in $(seq 1 6); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended during the game"
    focus
    tap Escape 0.05
    sleep 1
    tap Down 0.2
    sleep 0.5
    tap space 0.2
    sleep 3  # the "Game Over" picture, then the name entry
    focus
    xdotool type --delay 100 "Eve"
    tap Return 0.2
    sleep 1
    [ -s "$game/Files/243/scores.dat" ] && break
done
[ -s "$game/Files/243/scores.dat" ] || fail "no game was recorded in scores.dat"

for _ in $(seq 1 30); do
    kill -0 "$pid" 2>/dev/null || break
    focus
    tap Escape 0.4
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || break
    focus
    tap space 0.2
    sleep 0.5
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the thank-you page"
wait "$pid" || fail "the program ended with status $?"

[ -f "$game/Files/Setup.ini" ] || fail "no Setup.ini"
grep -q "^AudioDriver = " "$game/Files/Setup.ini" || fail "Setup.ini names no audio driver"
grep "AudioDriver" "$game/Files/Setup.ini" | tr -d '\r'
tail -n 1 "$game/Files/Debug.txt" | grep -q "^Play again, soon!!" || fail "Debug.txt ending"
replays=("$game/Files/243/replays/"*.rpl)
[ ${#replays[@]} -eq 1 ] && [ -f "${replays[0]}" ] || fail "expected one replay, found: ${replays[*]}"
score=$(head -n 1 "$game/Files/243/scores.dat" | cut -d'|' -f1)

# Recorded under Wine, verified on Linux and under Wine.
line=$("$linux_program" --verify "${replays[0]}")
status=$?
echo "Linux: $line"
[ $status -eq 0 ] || fail "the Linux program's --verify exited with $status: $line"
case "$line" in
    *", score $score, "*"score matches") ;;
    *) fail "the Linux program does not verify the Wine game's score $score: $line" ;;
esac
line=$("$wine" "$game/tumbleroo.exe" --verify "$(windows_path "${replays[0]}")" 2>&1 | tr -d '\r')
echo "Wine: $line"
case "$line" in
    *", score $score, "*"score matches") ;;
    *) fail "tumbleroo.exe --verify does not verify its own game's score $score: $line" ;;
esac

# Kept for the browser to verify (scripts/test's web stage).
cp "${replays[0]}" "$shots/wine_recorded.rpl"

# Recorded on Linux, verified under Wine: every line must match.
for replay in "$linux_replays"/*.rpl; do
    verify_on_both "$linux_program" "$game/tumbleroo.exe" "$replay" ||
        fail "tumbleroo.exe does not verify $replay as the Linux program does"
done

"$wineserver" -k 2>/dev/null
echo "wine game: title, a game to the name entry, the files written, replays verified both ways"
rm -rf "$work"
exit 0
