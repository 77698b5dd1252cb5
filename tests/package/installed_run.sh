#!/bin/bash
# SPDX-License-Identifier: Zlib
# The installed game: unpacks the .deb into a scratch root (dpkg -x), makes it
# read-only, and runs the installed program on the current X display with
# HOME and XDG_DATA_HOME in the scratch folder. Checks that the window shows
# the game's icon, drives it with xdotool through one game (start, pause,
# quit, name entry), the title screen's Escape and the thank-you page, then
# checks that Setup.ini, Debug.txt and 243/scores.dat
# (with the game) are in $XDG_DATA_HOME/tumbleroo/ and that nothing was
# written into the installed tree.
# Usage: installed_run.sh <package.deb>
set -u
deb=$1
title="#243 : Tumbleroo in a Quimbo Costume"
work=$(mktemp -d) || exit 1
root=$work/root
player=$work/xdg/tumbleroo

fail() {
    echo "installed run: $*" >&2
    if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    [ -f "$player/Debug.txt" ] && { echo "--- Debug.txt:" >&2; cat "$player/Debug.txt" >&2; }
    [ -f "$work/program.log" ] && { echo "--- output:" >&2; cat "$work/program.log" >&2; }
    chmod -R u+w "$work"
    rm -rf "$work"
    exit 1
}

# Every file and folder of the tree with its kind, size and last change.
listing() { (cd "$root" && find . -printf '%p %y %s %T@\n' | sort); }

# Holds a key for a moment; the window gets the keyboard from the pointer
# (no window manager runs).
press() {
    local window
    window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1)
    if [ -n "$window" ]; then
        xdotool mousemove --window "$window" 50 50 2>/dev/null
        xdotool windowfocus "$window" 2>/dev/null
    fi
    xdotool keydown "$1"
    sleep "${2:-0.3}"
    xdotool keyup "$1"
}

alive() { kill -0 "$pid" 2>/dev/null; }

dpkg -x "$deb" "$root" || fail "dpkg -x failed"
program=$root/usr/games/tumbleroo
[ -x "$program" ] || fail "no program at /usr/games/tumbleroo in the package"
# The package depends on the font packages; their files are where the data
# tree's font links point, so the scratch root gets them from this machine.
for link in "$root"/usr/share/games/tumbleroo/Common/*.ttf; do
    target=$(realpath -m "$(dirname "$link")/$(readlink "$link")")
    system=${target#"$root"}
    [ -f "$system" ] || fail "font $system (a dependency of the package) is not installed"
    mkdir -p "$(dirname "$target")"
    ln -s "$system" "$target"
done
chmod -R a-w "$root"
before=$(listing)

mkdir -p "$work/home"
cd /
help=$(HOME=$work/home XDG_DATA_HOME=$work/xdg "$program" --help) || fail "--help failed"
grep -qxF "  $player/" <<<"$help" || fail "--help does not name $player/: $help"

HOME=$work/home XDG_DATA_HOME=$work/xdg ALSOFT_DRIVERS=null "$program" >"$work/program.log" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 300); do
    window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    alive || fail "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled '$title'"

# The window shows the game's icon, read from the installed tree, from the
# moment it is shown: a 64 x 64 _NET_WM_ICON (its first two values are the size).
for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 && break
    sleep 0.1
done
icon=$(xprop -id "$window" -notype -f _NET_WM_ICON 32c ' $0+\n' _NET_WM_ICON 2>&1)
[[ $icon == "_NET_WM_ICON 64, 64, "* ]] || fail "the window shows no 64 x 64 icon: ${icon:0:200}"

# The engine test lasts at most about 6 s and the loading screen 2.5 s.
sleep 15
alive || fail "the program ended while loading"

press z                  # start a game on Easy
sleep 3
press Escape             # the pause menu
sleep 1
press Down               # "Quit"
sleep 0.5
press space
sleep 2
xdotool type --delay 100 "Ada"
sleep 0.5
press Return             # the name is done; back to the title screen
sleep 2
press Escape 0.5         # leave the title screen
for _ in $(seq 1 20); do # any key on the thank-you page
    alive || break
    sleep 0.5
    press space 0.2
done
for _ in $(seq 1 100); do
    alive || break
    sleep 0.1
done
alive && fail "the program did not end after the thank-you page"
wait "$pid"
status=$?
[ $status -eq 0 ] || fail "the program ended with status $status"

for file in Setup.ini Debug.txt 243/scores.dat; do
    [ -f "$player/$file" ] || fail "no $file in \$XDG_DATA_HOME/tumbleroo"
done
tail -n 1 "$player/Debug.txt" | grep -q "^Play again, soon!!" || fail "Debug.txt ending"
grep -q "^Finished Loading" "$player/Debug.txt" || fail "loading did not finish"
grep -q "|Ada|" "$player/243/scores.dat" || fail "scores.dat holds no game by Ada"
[ "$(listing)" = "$before" ] || fail "the installed tree changed: $(diff <(echo "$before") <(listing))"
[ -z "$(ls -A "$work/home")" ] || fail "files were written in \$HOME besides \$XDG_DATA_HOME"

echo "installed run: a game played from the package; the player's files are in \$XDG_DATA_HOME/tumbleroo"
chmod -R u+w "$work"
rm -rf "$work"
exit 0
