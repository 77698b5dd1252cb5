# SPDX-License-Identifier: Zlib
# 64-bit Windows, cross-built with Debian's MinGW-w64. The libraries are DLLs
# shipped beside the program (zlib comes from Debian's libz-mingw-w64-dev).

DEPS_LIBRARIES=(sdl2 libogg libvorbis flac opus libsndfile libpng freetype openal libepoxy googletest)
DEPS_SHARED=ON
DEPS_TOOLCHAIN=$(cd "$deps_here/../../cmake/toolchains" && pwd)/mingw-w64-x86_64.cmake

deps_cmake() {
    cmake -DCMAKE_TOOLCHAIN_FILE="$DEPS_TOOLCHAIN" -DZANTHRO_DEPS_PREFIX="$DEPS_PREFIX" "$@"
}

deps_configure() {
    local script=$1
    shift
    "$script" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
        CXX=x86_64-w64-mingw32-g++-posix PKG_CONFIG_LIBDIR="$DEPS_PREFIX/lib/pkgconfig" "$@"
}

deps_meson() {
    local cross="$2.cross"
    mkdir -p "$(dirname "$cross")"
    cat >"$cross" <<CROSS
[binaries]
c = 'x86_64-w64-mingw32-gcc-posix'
cpp = 'x86_64-w64-mingw32-g++-posix'
ar = 'x86_64-w64-mingw32-gcc-ar-posix'
strip = 'x86_64-w64-mingw32-strip'
windres = 'x86_64-w64-mingw32-windres'
pkgconfig = 'pkg-config'

[properties]
pkg_config_libdir = '$DEPS_PREFIX/lib/pkgconfig'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
CROSS
    meson setup --cross-file "$cross" "$2" "$1" "${@:3}"
}
