#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Fails when a file includes a header of a layer above its own. The layers,
# bottom up: platform, framework/base, framework/services, framework/screens,
# game; main.cpp sits on top of them all. The build refuses such an include
# too (each library sees only its own and the lower layers' headers); this
# check names the line without a build. Usage: layer_includes.sh [source root]
set -euo pipefail
root=${1:-src}
layers=(platform framework/base framework/services framework/screens game)

rank_of() {
    local i
    for i in "${!layers[@]}"; do
        case $1 in "${layers[$i]}"/*) echo "$i"; return ;; esac
    done
    echo ${#layers[@]}
}

found=0
while IFS= read -r file; do
    own=$(rank_of "${file#"$root"/}")
    while IFS=: read -r line included; do
        other=$(rank_of "$included")
        if [ "$other" -gt "$own" ] && [ "$other" -lt ${#layers[@]} ]; then
            echo "$file:$line includes \"$included\" from a higher layer"
            found=1
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
done < <(find "$root" -name '*.h' -o -name '*.cpp' | sort)
exit $found
