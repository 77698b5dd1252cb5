# SPDX-License-Identifier: Zlib
# The browser: WebAssembly through Debian's Emscripten (emcmake), static
# libraries linked into the one program. OpenAL, OpenGL ES and zlib's
# Emscripten ports would be downloaded, which cannot work here: OpenAL and
# WebGL 2 are Emscripten's own built-in libraries, and zlib is built here.
# Emscripten's packaged, prebuilt system libraries are used as they are
# (EM_CACHE stays unset); with a Node.js that is not Debian's, emcc finds its
# acorn module only through NODE_PATH.

DEPS_LIBRARIES=(zlib libogg libvorbis flac opus libsndfile libpng freetype sdl2)
DEPS_SHARED=OFF
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# CMake's check_type_size reads the answer from the program it builds, which
# Emscripten puts in a .wasm file CMake does not look at: the sizes the
# libraries ask for are given as they are on wasm32 (libogg, libsndfile).
deps_wasm32_sizes=(
    -DINT16_SIZE=2 -DUINT16_SIZE=2 -DU_INT16_SIZE=2 -DINT32_SIZE=4 -DUINT32_SIZE=4
    -DU_INT32_SIZE=4 -DINT64_SIZE=8 -DSHORT_SIZE=2 -DINT_SIZE=4 -DLONG_SIZE=4
    -DLONG_LONG_SIZE=8
    -DSIZEOF_INT64_T=8 -DSIZEOF_LONG=4 -DSIZEOF_LONG_LONG=8 -DSIZEOF_SSIZE_T=4
    -DSIZEOF_WCHAR_T=4 -DSIZEOF_VOIDP=4 -DSIZEOF_OFF_T=8
)

# Emscripten has no stack smashing guard for -fstack-protector (FLAC, Opus) to call.
deps_cmake() {
    emcmake cmake -DCMAKE_FIND_ROOT_PATH="$DEPS_PREFIX" "${deps_wasm32_sizes[@]}" \
        -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF -DOPUS_STACK_PROTECTOR=OFF "$@"
}

# A configure script that can leave out the stack protector is told to.
deps_configure() {
    local script=$1
    shift
    local extra=()
    if grep -q -- '--disable-stack-protector' "$script"; then extra=(--disable-stack-protector); fi
    emconfigure "$script" "$@" "${extra[@]}"
}

deps_make() {
    emmake make "$@"
}

deps_meson() {
    echo "deps: no Meson build for the web target" >&2
    return 1
}
