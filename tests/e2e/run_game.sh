#!/bin/bash
# SPDX-License-Identifier: Zlib
# Runs the program from a scratch folder on the current X display and drives
# it with xdotool: waits for the window and out the loading, holds Escape
# on the title screen, presses a key on the thank-you page, and checks that the
# process ended and left Debug.txt, Setup.ini and scores.dat behind.
# The three files must match the headless run's expected ones byte for byte,
# apart from what the engine test finds out about the machine.
# Usage: run_game.sh <program> <run-time tree Files/> <folder of expected files>
set -u
program=$1
tree=$2
expected=$3
title="#243 : Tumbleroo in a Quimbo Costume"

e2e_name="e2e"
source "$(dirname "$0")/scratch_run.sh"

scratch_copy

# Started from another folder: the program finds Files/ beside itself.
cd /
ALSOFT_DRIVERS=null "$work/tumbleroo" >"$work/program.log" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 300); do
    window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled '$title'"

# The log reaches the file line by line, so the end of loading shows there
# while the program runs; the loading screen then stays up 2.5 s more.
for _ in $(seq 1 300); do
    grep -q "^Finished Loading" "$work/Files/Debug.txt" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended while loading"
    sleep 0.1
done
grep -q "^Finished Loading" "$work/Files/Debug.txt" ||
    fail "no \"Finished Loading\" in Debug.txt while the program runs"
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the program ended on the title screen by itself"

# No window manager runs: the pointer over the window gives it the keyboard.
window=$(xdotool search --name "^$title\$" | head -n 1)
xdotool mousemove --window "$window" 100 100 2>/dev/null
xdotool windowfocus "$window" 2>/dev/null
xdotool keydown Escape
sleep 0.5
xdotool keyup Escape

# The thank-you page (a new 640 x 480 window) waits for any input. Should
# loading have outlasted the wait above, the title screen missed the first
# Escape: each round therefore holds Escape again before the other key.
for attempt in $(seq 1 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
    window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1)
    if [ -n "$window" ]; then
        xdotool mousemove --window "$window" 50 50 2>/dev/null
        xdotool windowfocus "$window" 2>/dev/null
    fi
    if [ "$attempt" -gt 1 ]; then
        xdotool keydown Escape
        sleep 0.4
        xdotool keyup Escape
        sleep 0.5
        kill -0 "$pid" 2>/dev/null || break
    fi
    xdotool keydown space
    sleep 0.2
    xdotool keyup space
done
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the thank-you page"
wait "$pid"
status=$?
[ $status -eq 0 ] || fail "the program ended with status $status"

[ -f "$work/Files/Setup.ini" ] || fail "no Setup.ini"
[ -f "$work/Files/243/scores.dat" ] || fail "no scores.dat"
[ -f "$work/Files/Debug.txt" ] || fail "no Debug.txt"
head -n 1 "$work/Files/Debug.txt" | grep -q "^Delvik's Zanthro Engine" || fail "Debug.txt header"
tail -n 1 "$work/Files/Debug.txt" | grep -q "^Play again, soon!!" || fail "Debug.txt ending"
grep -q "^Width=800" "$work/Files/Setup.ini" || fail "Setup.ini lacks Width=800"
grep -q "^Finished Loading" "$work/Files/Debug.txt" || fail "loading did not finish"
grep -q "^Closing Up" "$work/Files/Debug.txt" || fail "no closing lines"

# Only the engine test's budgets and the slow-system lines it may cause in the
# log and in the settings vary between machines.
machine_free() {
    sed -e 's/^\(\t\(Main sprites\|Glowy Sprites\|Particles\) : \)[0-9]*\r$/\1N\r/' \
        -e '/^Settings Overwritten, Set to Default Lower Limits at 30fps\.\r$/d' \
        -e '/^ESS=1 ; .*\r$/d' "$1"
}
for file in Debug.txt Setup.ini 243/scores.dat; do
    machine_free "$expected/$(basename "$file")" >"$work/expected.txt"
    machine_free "$work/Files/$file" >"$work/written.txt"
    if ! cmp -s "$work/expected.txt" "$work/written.txt"; then
        diff "$work/expected.txt" "$work/written.txt" | cat -A >&2
        fail "$file differs from $expected/$(basename "$file")"
    fi
done

echo "e2e: the program started, loaded, left through Escape and the thank-you page"
rm -rf "$work"
exit 0
