#!/bin/sh
# SPDX-License-Identifier: Zlib
# The engine test's budgets of the native program on this machine, to be set
# beside the browser's: starts the program on the current display from a
# scratch copy of its run-time tree, waits until its Debug.txt has the
# "Main sprites" line, prints that line, and ends the program.
# Usage (under tests/desktop/with_xvfb.sh): native_engine_test.sh <program> <Files/>
set -u
program=$1
tree=$2
work=$(mktemp -d) || exit 1
cp "$program" "$work/tumbleroo"
cp -r "$tree" "$work/Files"
rm -rf "$work/Files/Setup.ini" "$work/Files/Debug.txt" "$work/Files/243/scores.dat" \
    "$work/Files/243/replays"
ALSOFT_DRIVERS=null "$work/tumbleroo" >"$work/program.log" 2>&1 &
pid=$!
line=""
tries=0
while [ $tries -lt 600 ] && kill -0 $pid 2>/dev/null; do
    line=$(grep -a "Main sprites" "$work/Files/Debug.txt" 2>/dev/null | tr -d '\r\t')
    [ -n "$line" ] && break
    tries=$((tries + 1))
    sleep 0.1
done
kill $pid 2>/dev/null
wait $pid 2>/dev/null
rm -rf "$work"
if [ -z "$line" ]; then
    echo "native engine test: no \"Main sprites\" line in 60 s" >&2
    exit 1
fi
echo "$line"
