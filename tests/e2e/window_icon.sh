#!/bin/bash
# SPDX-License-Identifier: Zlib
# The program's window shows the game's own icon: runs the program from a
# scratch copy on the current X display, waits for its window and compares the
# window's _NET_WM_ICON property (width, height, then ARGB pixels) with the
# pixels of 243/appicon.png in the run-time tree. The program is then ended.
# Usage: window_icon.sh <program> <run-time tree Files/> <png_pixels program>
set -u
program=$1
tree=$2
png_pixels=$3
title="#243 : Tumbleroo in a Quimbo Costume"

e2e_name="window icon"
source "$(dirname "$0")/scratch_run.sh"

[ -f "$tree/243/appicon.png" ] || { echo "window icon: no $tree/243/appicon.png" >&2; exit 1; }
scratch_copy
"$png_pixels" "$work/Files/243/appicon.png" >"$work/expected" || fail "png_pixels failed"

cd /
ALSOFT_DRIVERS=null "$work/tumbleroo" >"$work/program.log" 2>&1 &
pid=$!

# The window as soon as it is shown: it must have its icon by then.
window=""
for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled '$title'"

# 32-bit cardinals, comma-separated on one line, one number a line here.
xprop -id "$window" -notype -f _NET_WM_ICON 32c ' $0+\n' _NET_WM_ICON >"$work/property" 2>&1 ||
    fail "xprop failed: $(cat "$work/property")"
grep -q "not found\|no such atom" "$work/property" &&
    fail "the window has no _NET_WM_ICON: $(cat "$work/property")"
sed 's/^_NET_WM_ICON//' "$work/property" | tr -d ' \t' | tr ',' '\n' | grep . >"$work/got"
got_size=$(head -n 2 "$work/got" | paste -sd x)
want_size=$(head -n 2 "$work/expected" | paste -sd x)
[ "$got_size" = "$want_size" ] ||
    fail "the window's icon is $got_size, 243/appicon.png is $want_size"
cmp -s "$work/got" "$work/expected" ||
    fail "the window's icon pixels differ from 243/appicon.png ($(diff "$work/got" "$work/expected" | grep -c '^<') values)"

kill "$pid"
wait "$pid" 2>/dev/null
rm -rf "$work"
echo "window icon: $want_size, as in 243/appicon.png"
exit 0
