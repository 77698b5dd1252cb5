# SPDX-License-Identifier: Zlib
# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread
# model, which C++ threads need). Libraries are looked for in MinGW's own
# tree and in the prefix the third-party libraries were built into
# (ZANTHRO_DEPS_PREFIX, set by scripts/windows); programs of the build
# machine are found on its PATH. Test programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZANTHRO_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ZANTHRO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZANTHRO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZANTHRO_MINGW}-windres)
set(CMAKE_AR ${ZANTHRO_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZANTHRO_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# try_compile projects read this file again without the cache: pass the prefix on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZANTHRO_DEPS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${ZANTHRO_MINGW})
if(ZANTHRO_DEPS_PREFIX)
    list(PREPEND CMAKE_FIND_ROOT_PATH ${ZANTHRO_DEPS_PREFIX})
    set(ENV{PKG_CONFIG_LIBDIR} "${ZANTHRO_DEPS_PREFIX}/lib/pkgconfig")
    set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
