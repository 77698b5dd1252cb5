#!/bin/sh
# SPDX-License-Identifier: Zlib
# Runs a command on a private Xvfb server with software OpenGL. The server picks
# a free display number itself (-displayfd), so tests can run side by side.
set -u
tmp=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" \
    2>"$tmp/xvfb.log" &
server=$!
tries=0
while [ ! -s "$tmp/display" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 $server 2>/dev/null; then
        echo "with_xvfb: Xvfb did not start" >&2
        cat "$tmp/xvfb.log" >&2
        kill $server 2>/dev/null
        rm -rf "$tmp"
        exit 1
    fi
    sleep 0.05
done
DISPLAY=:$(head -n 1 "$tmp/display")
export DISPLAY
export LIBGL_ALWAYS_SOFTWARE=1
"$@"
status=$?
kill $server 2>/dev/null
wait $server 2>/dev/null
rm -rf "$tmp"
exit $status
