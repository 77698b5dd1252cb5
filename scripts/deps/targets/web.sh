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

deps_cmake() {
    emcmake cmake -DCMAKE_FIND_ROOT_PATH="$DEPS_PREFIX" "$@"
}

deps_configure() {
    emconfigure "$@"
}

deps_make() {
    emmake make "$@"
}

deps_meson() {
    echo "deps: no Meson build for the web target" >&2
    return 1
}
