# SPDX-License-Identifier: Zlib
# Shared by the scripts in scripts/deps: where the cache lives and how the
# list of libraries is read. Sourced, never run.
#
# The cache is outside the clone, so every clone and CI run on the machine
# shares it: ${ZANTHRO_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tumbleroo-deps}
#   tarballs/              the checked upstream tarballs
#   <target>-<key>/        one installed prefix per target and recipe: key is a
#                          hash of sources.txt, the recipes and the target file,
#                          so a changed version or recipe builds a new prefix

deps_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
DEPS_CACHE=${ZANTHRO_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tumbleroo-deps}
DEPS_TARBALLS=$DEPS_CACHE/tarballs

# sources.txt without comments and blank lines.
deps_fields() {
    grep -vE '^[[:space:]]*(#|$)' "$deps_here/sources.txt"
}

# One field of a library's line: deps_field <name> <column>.
deps_field() {
    deps_fields | awk -v n="$1" -v c="$2" '$1 == n { print $c }'
}

# The prefix of a target: everything that decides what is built goes into its key.
deps_prefix() {
    local target=$1 key
    key=$(cat "$deps_here/sources.txt" "$deps_here/recipes.sh" "$deps_here/build" \
              "$deps_here/targets/$target.sh" "$deps_here"/../../cmake/toolchains/*.cmake 2>/dev/null |
          sha256sum | cut -c1-12)
    echo "$DEPS_CACHE/$target-$key"
}
