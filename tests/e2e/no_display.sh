#!/bin/bash
# SPDX-License-Identifier: Zlib
# The real program where there is no display at all (no DISPLAY, no Wayland):
# it must say so on standard error and in its log and end with status 1,
# rather than fall back on SDL's off-screen driver and run unseen. Asked for
# by name (SDL_VIDEODRIVER=offscreen), the off-screen driver is still used.
# Usage: no_display.sh <program> <run-time tree Files/>
set -u
program=$1
tree=$2

[ -d "$tree/243" ] || { echo "no_display: no run-time tree at $tree" >&2; exit 1; }
work=$(mktemp -d) || exit 1
pid=""
fail() {
    echo "no_display: $*" >&2
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    for f in Files/Debug.txt err.txt; do
        [ -f "$work/$f" ] && { echo "--- $f:" >&2; cat "$work/$f" >&2; }
    done
    rm -rf "$work"
    exit 1
}
cp "$program" "$work/tumbleroo"
cp -r "$tree" "$work/Files"
rm -f "$work/Files/Setup.ini" "$work/Files/Debug.txt" "$work/Files/243/scores.dat"

unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export ALSOFT_DRIVERS=null

# No display: a message and status 1, well within the time limit.
timeout 60 "$work/tumbleroo" >/dev/null 2>"$work/err.txt"
status=$?
[ $status -eq 124 ] && fail "still running after 60 s without a display"
[ $status -eq 1 ] || fail "ended with status $status, not 1"
grep -q "^cannot open a display: ." "$work/err.txt" || fail "no message on standard error"
grep -q $'^\tcannot open a display: .' "$work/Files/Debug.txt" || fail "no message in Debug.txt"
# One line, and nothing before it from the libraries probing for a display.
[ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "standard error holds more than the one line"
grep -q "using an OpenGL window" "$work/Files/Debug.txt" && fail "the log claims a window opened"
echo "no_display: without a display: $(grep '^cannot open a display' "$work/err.txt")"

# Named, the off-screen driver runs the program: its log (written line by
# line) shows the loading finished while the program is still running.
rm -f "$work/Files/Debug.txt"
SDL_VIDEODRIVER=offscreen "$work/tumbleroo" >/dev/null 2>"$work/err.txt" &
pid=$!
for _ in $(seq 1 600); do
    grep -q "^Finished Loading" "$work/Files/Debug.txt" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || fail "ended by itself with SDL_VIDEODRIVER=offscreen"
    sleep 0.1
done
grep -q "^Finished Loading" "$work/Files/Debug.txt" || fail "loading did not finish off screen"
kill -0 "$pid" 2>/dev/null || fail "ended by itself with SDL_VIDEODRIVER=offscreen"
kill "$pid"
wait "$pid" 2>/dev/null
echo "no_display: with SDL_VIDEODRIVER=offscreen the program ran (stopped after loading)"
rm -rf "$work"
exit 0
