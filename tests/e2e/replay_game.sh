#!/bin/bash
# SPDX-License-Identifier: Zlib
# Plays a short game with the real program on the current X display, driven
# by xdotool: start on Easy, walk and jump, quit through the pause menu, enter
# a name, leave through the title screen and the thank-you page. The game must
# have left one replay, and `tumbleroo --verify` of it must print the score of
# the record the game added to scores.dat and say that it matches.
# Then --replay shows the same game in a window until Escape, and leaves the
# player's files (Setup.ini, scores.dat, Debug.txt) as they were.
# Usage: replay_game.sh <program> <run-time tree Files/>
set -u
program=$1
tree=$2
title="#243 : Tumbleroo in a Quimbo Costume"

e2e_name="e2e replay"
source "$(dirname "$0")/scratch_run.sh"

tap() {  # key, seconds held
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

focus() {
    local window
    window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] || return 1
    xdotool mousemove --window "$window" 50 50 2>/dev/null
    xdotool windowfocus "$window" 2>/dev/null
    return 0
}

scratch_copy

cd /
ALSOFT_DRIVERS=null "$work/tumbleroo" >"$work/program.log" 2>&1 &
pid=$!

for _ in $(seq 1 300); do
    focus && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
done
# Loading (engine test and loading screen) is waited out by time.
for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended while loading"
    sleep 0.1
done
focus || fail "no window titled '$title'"

tap z 0.3  # start on Easy
sleep 1
xdotool keydown Right
for _ in 1 2 3 4; do
    tap z 0.3
    sleep 0.3
done
xdotool keyup Right
tap Left 0.8

# Escape held past the pause menu's first frame counts as a choice, so a slow
# machine may need another round; the record in scores.dat says it is over.
for attempt in $(seq 1 6); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended during the game"
    focus
    tap Escape 0.05
    sleep 1
    tap Down 0.2
    sleep 0.5
    tap space 0.2
    sleep 3  # the "Game Over" picture, then the name entry
    xdotool type --delay 100 "Eve"
    tap Return 0.2
    sleep 1
    [ -s "$work/Files/243/scores.dat" ] && break
done
[ -s "$work/Files/243/scores.dat" ] || fail "no game was recorded in scores.dat"

for attempt in $(seq 1 30); do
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

replays=("$work/Files/243/replays/"*.rpl)
[ ${#replays[@]} -eq 1 ] && [ -f "${replays[0]}" ] || fail "expected one replay, found: ${replays[*]}"
score=$(head -n 1 "$work/Files/243/scores.dat" | cut -d'|' -f1)
line=$("$work/tumbleroo" --verify "${replays[0]}")
status=$?
echo "$line"
[ $status -eq 0 ] || fail "--verify exited with $status: $line"
case "$line" in
    *", score $score, "*"score matches") ;;
    *) fail "--verify does not give the recorded score $score: $line" ;;
esac

before=$(cd "$work/Files" && md5sum Setup.ini 243/scores.dat Debug.txt)
"$work/tumbleroo" --replay "${replays[0]}" >"$work/watch.log" 2>&1 &
pid=$!
for _ in $(seq 1 100); do
    focus && break
    kill -0 "$pid" 2>/dev/null || fail "--replay ended before its window appeared: $(cat "$work/watch.log")"
    sleep 0.1
done
sleep 2
for _ in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || break
    focus
    tap Escape 0.3
    sleep 0.5
done
kill -0 "$pid" 2>/dev/null && fail "--replay did not end on Escape"
wait "$pid" || fail "--replay ended with status $?: $(cat "$work/watch.log")"
grep -q "^${replays[0]}: Easy, score " "$work/watch.log" || fail "--replay said: $(cat "$work/watch.log")"
after=$(cd "$work/Files" && md5sum Setup.ini 243/scores.dat Debug.txt)
[ "$before" = "$after" ] || fail "--replay changed the player's files"
[ "$(ls "$work/Files/243/replays")" = "$(basename "${replays[0]}")" ] || fail "--replay recorded a game"

echo "e2e replay: the game's replay verifies with its score $score and plays in a window"
rm -rf "$work"
exit 0
