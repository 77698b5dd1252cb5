#!/bin/bash
# SPDX-License-Identifier: Zlib
# The real program asked to end by a signal, as a desktop logout does: on the
# title screen, SIGTERM (then SIGHUP, then SIGINT) closes it like Alt+F4 within
# two seconds, with its saves done and the log ended; two SIGTERMs in a row end
# it at once.
# Usage: signal_close.sh <program> <run-time tree Files/>
set -u
program=$1
tree=$2

e2e_name="e2e"
source "$(dirname "$0")/scratch_run.sh"

scratch_copy

# Starts the program and waits until the title screen runs.
start() {
    rm -f "$work/Files/Setup.ini" "$work/Files/Debug.txt" "$work/Files/243/scores.dat"
    ALSOFT_DRIVERS=null "$work/tumbleroo" >"$work/program.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 300); do
        grep -q "^Finished Loading" "$work/Files/Debug.txt" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended while loading"
        sleep 0.1
    done
    grep -q "^Finished Loading" "$work/Files/Debug.txt" 2>/dev/null || fail "loading did not finish"
    sleep 3
    kill -0 "$pid" 2>/dev/null || fail "the program ended on the title screen by itself"
}

# Milliseconds until the program has ended, at most 5000.
wait_end() {
    local started=$(date +%s%N)
    for _ in $(seq 1 500); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    echo $((($(date +%s%N) - started) / 1000000))
}

for signal in TERM HUP INT; do
    start
    kill -s "$signal" "$pid"
    took=$(wait_end)
    kill -0 "$pid" 2>/dev/null && fail "SIG$signal: the program still runs after 5 s"
    wait "$pid"
    status=$?
    [ $status -eq 0 ] || fail "SIG$signal: the program ended with status $status"
    [ "$took" -le 2000 ] || fail "SIG$signal: the program took $took ms to end"
    tail -n 1 "$work/Files/Debug.txt" | grep -q "^Play again, soon!!" || fail "SIG$signal: log not ended"
    [ -f "$work/Files/Setup.ini" ] || fail "SIG$signal: no Setup.ini"
    [ -f "$work/Files/243/scores.dat" ] || fail "SIG$signal: no scores.dat"
    echo "e2e: SIG$signal closed the program in $took ms, files saved"
done

start
kill -s TERM "$pid"
# Two signals sent at once may reach the program as one (they do not queue).
sleep 0.05
kill -s TERM "$pid"
took=$(wait_end)
wait "$pid"
status=$?
# Either the second signal came before the first was handled (ended at once,
# status 128 + 15) or after the close was already done (status 0).
[ $status -eq 143 ] || [ $status -eq 0 ] || fail "two SIGTERMs: status $status"
[ "$took" -le 2000 ] || fail "two SIGTERMs: the program took $took ms to end"
echo "e2e: two SIGTERMs ended the program in $took ms (status $status)"
rm -rf "$work"
exit 0
