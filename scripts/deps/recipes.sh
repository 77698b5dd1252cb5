# SPDX-License-Identifier: Zlib
# How each third-party library is built, whatever the target: the options
# that make it a small library without its programs, tests and documents.
# Sourced by scripts/deps/build after the target file, which supplies
#   deps_cmake ARGS...     CMake's configure step with the target's toolchain
#   deps_meson ARGS...     Meson's setup step with the target's cross file
#   deps_configure ARGS... an Autoconf configure script run for the target
#   DEPS_SHARED            ON for shared libraries, OFF for static ones
# Each recipe_<name> gets the unpacked source folder and a build folder and
# installs into $DEPS_PREFIX.

# Each step must succeed: the recipes run where `set -e` does not hold.
deps_cmake_build() {
    local src=$1 build=$2
    shift 2
    deps_cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$DEPS_PREFIX" -DCMAKE_PREFIX_PATH="$DEPS_PREFIX" \
        -DBUILD_SHARED_LIBS="$DEPS_SHARED" "$@" &&
        cmake --build "$build" -j "$DEPS_JOBS" &&
        cmake --install "$build"
}

recipe_sdl2() {
    local static=ON
    if [ "$DEPS_SHARED" = ON ]; then static=OFF; fi
    deps_cmake_build "$1" "$2" -DSDL_SHARED="$DEPS_SHARED" -DSDL_STATIC="$static" -DSDL_TEST=OFF
}

# On Windows its export list names the DLL ogg.dll, so that is the name every
# library linked to it asks for; the file is given that name.
recipe_libogg() {
    deps_cmake_build "$1" "$2" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF &&
        if [ -f "$DEPS_PREFIX/bin/libogg.dll" ]; then
            mv "$DEPS_PREFIX/bin/libogg.dll" "$DEPS_PREFIX/bin/ogg.dll"
        fi
}

# Its export lists begin with a bare "LIBRARY" line, which GNU ld refuses;
# without the line the DLLs keep the names CMake gives them.
recipe_libvorbis() {
    sed -i '/^LIBRARY[[:space:]]*$/d' "$1"/win32/*.def &&
        deps_cmake_build "$1" "$2" -DBUILD_TESTING=OFF
}

recipe_flac() {
    deps_cmake_build "$1" "$2" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
        -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DBUILD_CXXLIBS=OFF -DWITH_OGG=ON
}

# Its release tarball leaves out files its CMake build needs; Autoconf it is.
recipe_opus() {
    local shared=--enable-shared static=--disable-static
    if [ "$DEPS_SHARED" != ON ]; then shared=--disable-shared static=--enable-static; fi
    mkdir -p "$2" && cd "$2" &&
        deps_configure "$1/configure" --prefix="$DEPS_PREFIX" "$shared" "$static" \
            --disable-doc --disable-extra-programs --disable-stack-protector \
            CFLAGS="-O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=0" &&
        make -j "$DEPS_JOBS" && make install
}

# The game reads WAV through the core and OGG Vorbis through libvorbis;
# libsndfile takes its Xiph codecs (FLAC, Vorbis, Opus) all together or none.
# Only what the game reads: WAV through the core, OGG Vorbis through libvorbis.
recipe_libsndfile() {
    deps_cmake_build "$1" "$2" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
        -DBUILD_REGTEST=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DINSTALL_MANPAGES=OFF \
        -DENABLE_CPACK=OFF -DENABLE_PACKAGE_CONFIG=ON
}

recipe_libpng() {
    local static=ON
    if [ "$DEPS_SHARED" = ON ]; then static=OFF; fi
    deps_cmake_build "$1" "$2" -DPNG_SHARED="$DEPS_SHARED" -DPNG_STATIC="$static" -DPNG_TESTS=OFF
}

recipe_freetype() {
    deps_cmake_build "$1" "$2" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON
}

recipe_openal() {
    deps_cmake_build "$1" "$2" -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF \
        -DALSOFT_NO_CONFIG_UTIL=ON -DALSOFT_INSTALL_EXAMPLES=OFF -DALSOFT_INSTALL_UTILS=OFF \
        -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF -DALSOFT_INSTALL_CONFIG=OFF
}

recipe_libepoxy() {
    deps_meson "$1" "$2" --prefix="$DEPS_PREFIX" --buildtype=release --default-library="$(if [ "$DEPS_SHARED" = ON ]; then echo shared; else echo static; fi)" \
        -Ddocs=false -Dtests=false -Degl=no -Dglx=no -Dx11=false &&
        ninja -C "$2" -j "$DEPS_JOBS" &&
        ninja -C "$2" install
}

# Tests link it statically: one less DLL to find under the emulator.
recipe_googletest() {
    DEPS_SHARED=OFF deps_cmake_build "$1" "$2" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# Debian's tarball leaves out win32/, which zlib's CMake build wants even for
# other systems; its own configure script builds the static library. Only
# targets without a packaged zlib build it (deps_configure, deps_make).
recipe_zlib() {
    (cd "$1" && deps_configure ./configure --static --prefix="$DEPS_PREFIX" &&
         deps_make -j "$DEPS_JOBS" libz.a && deps_make install)
}
