#!/bin/bash
# SPDX-License-Identifier: Zlib
# The program's command line without a display: --help and --version print to
# the standard output and exit 0; a wrong command line prints the usage to the
# error output and exits 2, and opens no window.
# Usage: command_line.sh <program>
set -u
program=$1
failures=0

check() {  # expected status, text the output must hold, stream (out|err), arguments...
    local status=$1 text=$2 stream=$3
    shift 3
    local out err got
    out=$(mktemp) err=$(mktemp)
    DISPLAY= timeout 20 "$program" "$@" >"$out" 2>"$err"
    got=$?
    local where=$out
    [ "$stream" = err ] && where=$err
    if [ "$got" -ne "$status" ]; then
        echo "FAIL: tumbleroo $*: exit status $got, expected $status" >&2
        failures=$((failures + 1))
    elif ! grep -qF -- "$text" "$where"; then
        echo "FAIL: tumbleroo $*: no '$text' in its std$stream:" >&2
        cat "$out" "$err" >&2
        failures=$((failures + 1))
    fi
    rm -f "$out" "$err"
}

check 0 "--verify FILE..." out --help
check 0 "Usage: tumbleroo" out -h
check 0 "tumbleroo " out --version
check 0 "zlib licence; art CC BY 4.0" out --version
check 2 "unknown option '--bogus'" err --bogus
check 2 "Usage: tumbleroo" err --bogus
check 2 "--replay takes exactly one file" err --replay
check 2 "--verify needs at least one file" err --verify
check 2 "unknown option 'somefile'" err somefile
exit $((failures > 0))
