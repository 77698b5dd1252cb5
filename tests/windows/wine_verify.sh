#!/bin/bash
# SPDX-License-Identifier: Zlib
# Replays recorded elsewhere (the browser's game, say) verified by the
# Windows release under Wine and by the Linux program: the zip unpacked into
# a scratch folder with a fresh Wine prefix, then each replay must verify to
# the same score and frame count on both.
# Usage: wine_verify.sh <zip> <Linux tumbleroo> <replay> ...
set -u
if [ $# -lt 3 ]; then
    echo "usage: wine_verify.sh <zip> <Linux tumbleroo> <replay> ..." >&2
    exit 2
fi
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
linux_program=$2
shift 2
source "$(dirname "$0")/wine_env.sh"

work=$(mktemp -d) || exit 1
export WINEPREFIX="$work/prefix"
fail() {
    echo "wine verify: $*" >&2
    "$wineserver" -k 2>/dev/null
    rm -rf "$work"
    exit 1
}
unpack_release "$zip"
new_wine_prefix "$work/wineboot.log" || fail "wineboot: $(cat "$work/wineboot.log")"
for replay in "$@"; do
    [ -f "$replay" ] || fail "no replay $replay"
    replay=$(cd "$(dirname "$replay")" && pwd)/$(basename "$replay")
    verify_on_both "$linux_program" "$game/tumbleroo.exe" "$replay" ||
        fail "the two systems do not verify $replay alike"
done
"$wineserver" -k 2>/dev/null
rm -rf "$work"
echo "wine verify: $# replays verified alike under Wine and on Linux"
