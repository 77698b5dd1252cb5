# SPDX-License-Identifier: Zlib
# What the tests of the real program share, sourced by each: a scratch copy of
# the program and its run-time tree, and a failure that stops the program and
# shows what it left behind. The sourcing script sets program, tree and
# e2e_name (the prefix of its messages) first; it sets pid when it starts the
# program.

fail() {
    echo "$e2e_name: $*" >&2
    if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; fi
    [ -f "$work/Files/Debug.txt" ] && { echo "--- Debug.txt:" >&2; cat "$work/Files/Debug.txt" >&2; }
    [ -f "$work/program.log" ] && { echo "--- output:" >&2; cat "$work/program.log" >&2; }
    rm -rf "$work"
    exit 1
}

# Copies the program and the tree into a fresh folder, $work, leaving out the
# player's files an earlier run may have left in the tree.
scratch_copy() {
    [ -d "$tree/243" ] || { echo "$e2e_name: no run-time tree at $tree" >&2; exit 1; }
    work=$(mktemp -d) || exit 1
    cp "$program" "$work/tumbleroo"
    cp -r "$tree" "$work/Files"
    rm -rf "$work/Files/Setup.ini" "$work/Files/Debug.txt" "$work/Files/243/scores.dat" \
        "$work/Files/243/replays" "$work/Files/"*.png
}
