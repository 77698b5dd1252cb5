#!/bin/bash
# SPDX-License-Identifier: Zlib
# The licence files agree with each other and with the tree: each licence text
# in the package's copyright file (or Debian's common copy it names) is the
# one in LICENSES/, LICENSE holds the zlib terms word for word, every Files
# pattern of the source tree matches a file, every licence named has its
# text, and each font the run-time tree takes from a Debian package has its
# own paragraph naming that package.
# Usage: licence_texts.sh <source dir>
set -u
cd "$1" || exit 1
copyright=data/desktop/copyright
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The text of the stand-alone paragraph that starts "License: NAME", unindented.
licence_text() {
    awk -v name="$1" 'BEGIN { RS = ""; FS = "\n" }
        $1 == "License: " name && NF > 1 {
            for (i = 2; i <= NF; i++) { line = substr($i, 2); print (line == "." ? "" : line) }
            exit }' "$copyright"
}

# The short names the Files paragraphs give.
named=$(awk 'BEGIN { RS = ""; FS = "\n" }
             /^Files:/ { for (i = 1; i <= NF; i++) if ($i ~ /^License: /) print substr($i, 10) }' \
        "$copyright" | sort -u)
[ -n "$named" ] || fail "$copyright names no licence"
for name in $named; do
    [ -f "LICENSES/$name.txt" ] || { fail "no LICENSES/$name.txt for $name"; continue; }
    text=$(licence_text "$name")
    [ -n "$text" ] || { fail "$copyright has no text for $name"; continue; }
    # Debian's own copy of a common licence is named rather than repeated.
    common=/usr/share/common-licenses/$name
    if [[ $text == *"$common"* ]]; then
        [ -f "$common" ] || continue
        cmp -s "$common" "LICENSES/$name.txt" || fail "LICENSES/$name.txt differs from $common"
        continue
    fi
    [ "$text" = "$(cat "LICENSES/$name.txt")" ] ||
        fail "the $name text in $copyright differs from LICENSES/$name.txt"
done
for file in LICENSES/*.txt; do
    name=$(basename "$file" .txt)
    grep -qxF "$name" <<<"$named" || fail "$file is a licence no file in $copyright is under"
done

[[ $(cat LICENSE) == *"$(cat LICENSES/Zlib.txt)"* ]] || fail "LICENSE does not hold the terms of LICENSES/Zlib.txt"
grep -qx "Copyright (c) 2026 Delvik" LICENSE || fail "LICENSE names no holder"

# Each pattern of the source tree matches something (bash's * matches "/"
# too, as in the copyright format).
tracked=$(git ls-files 2>/dev/null) || tracked=$(find . -type f -printf '%P\n')
patterns=$(awk 'BEGIN { RS = ""; FS = "\n" }
                /^Files:/ { for (i = 1; i <= NF; i++) {
                    line = $i
                    if (i == 1) line = substr(line, 7)
                    else if (line !~ /^ /) break
                    gsub(/^ +| +$/, "", line); print line } }' "$copyright")
while read -r pattern; do
    [ "$pattern" = "*" ] && continue
    case $pattern in usr/*) continue ;; esac  # a path of the package only
    found=0
    while read -r f; do
        # shellcheck disable=SC2053
        [[ $f == $pattern ]] && { found=1; break; }
    done <<<"$tracked"
    [ $found = 1 ] || fail "the pattern $pattern in $copyright matches no file"
done <<<"$patterns"

# The fonts: cmake/runtime_tree.cmake lists "name|file|package".
while IFS='|' read -r font _ package; do
    grep -qx "Files: usr/share/games/tumbleroo/Common/$font" "$copyright" ||
        fail "$copyright has no paragraph for the font $font"
    grep -qF "$package" "$copyright" || fail "$copyright does not name the font package $package"
done < <(grep -oE '"[A-Za-z]+\.ttf\|[^"]+"' cmake/runtime_tree.cmake | tr -d '"')

[ "$failures" = 0 ] && echo "licence texts: all checks passed"
exit $((failures > 0))
