# SPDX-License-Identifier: Zlib
# Shared by the scripts in scripts/deps: where the cache lives and how the
# list of libraries is read. Sourced, never run.
#
# The cache is outside the clone, so every clone and CI run on the machine
# shares it: ${ZANTHRO_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tumbleroo-deps}
#   tarballs/              the checked upstream tarballs
#   <target>-<key>/        one installed prefix per target: key is a hash of
#                          what that target's build uses (deps_prefix), so a
#                          changed toolchain, version or recipe builds a new
#                          prefix; within it, each library's stamp
#                          (scripts/deps/build) follows its version and recipe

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

# The prefix of a target. Its key hashes what that target's build uses and
# nothing else: the target file, the toolchain file it names (DEPS_TOOLCHAIN),
# the sources.txt line and recipe of each library it builds, and the shared
# helpers in recipes.sh. So a change to one target's toolchain, or to a recipe
# only another target uses, leaves this target's libraries where they are.
deps_prefix() {
    local target=$1 key
    key=$(deps_key_text "$target" | sha256sum | cut -c1-12)
    echo "$DEPS_CACHE/$target-$key"
}

# What deps_prefix hashes, in a subshell so that sourcing the target file and
# the recipes leaves the caller's variables and functions alone.
deps_key_text() (
    local target=$1 before library helper
    DEPS_TOOLCHAIN=""
    source "$deps_here/targets/$target.sh"
    before=$(declare -F | awk '{ print $3 }')
    source "$deps_here/recipes.sh"
    cat "$deps_here/targets/$target.sh"
    if [ -n "$DEPS_TOOLCHAIN" ]; then cat "$DEPS_TOOLCHAIN"; fi
    # Functions recipes.sh defines besides the recipes: used by several.
    for helper in $(declare -F | awk '{ print $3 }' | grep -vxF "$before" | grep -v '^recipe_'); do
        declare -f "$helper"
    done
    for library in "${DEPS_LIBRARIES[@]}"; do
        deps_fields | awk -v n="$library" '$1 == n'
        declare -f "recipe_$library"
    done
)
