# SPDX-License-Identifier: Zlib
# The browser build (WebAssembly through Debian's Emscripten; scripts/web
# configures it). The libraries come from the deps prefix that
# scripts/deps/build web makes (ZANTHRO_DEPS_PREFIX); OpenGL ES 3 (WebGL 2),
# OpenAL and IndexedDB are the browser's own, through Emscripten's libraries.
# zanthro_web_program turns the program into tumbleroo.js, tumbleroo.wasm and
# the data package tumbleroo.data, with the page (data/web/) beside them.

set(ZANTHRO_DEPS_PREFIX "" CACHE PATH "The libraries built for the browser (scripts/deps/build web)")
if(NOT ZANTHRO_DEPS_PREFIX OR NOT EXISTS ${ZANTHRO_DEPS_PREFIX}/lib/libSDL2.a)
    message(FATAL_ERROR "ZANTHRO_DEPS_PREFIX must name the prefix scripts/deps/build web made")
endif()
set(zanthro_deps_lib ${ZANTHRO_DEPS_PREFIX}/lib)
set(zanthro_deps_include ${ZANTHRO_DEPS_PREFIX}/include)

# The same imported target names as the desktop build finds through pkg-config.
function(zanthro_web_library name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                             "${zanthro_deps_include};${ARGV2}")
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGV1}")
endfunction()

zanthro_web_library(PkgConfig::SDL2 "${zanthro_deps_lib}/libSDL2.a" "${zanthro_deps_include}/SDL2")
zanthro_web_library(PNG::PNG "${zanthro_deps_lib}/libpng16.a;${zanthro_deps_lib}/libz.a")
zanthro_web_library(Freetype::Freetype "${zanthro_deps_lib}/libfreetype.a;${zanthro_deps_lib}/libz.a"
                    "${zanthro_deps_include}/freetype2")
# libsndfile's Ogg support comes with FLAC and Opus (it reads only WAV and
# Vorbis for the game).
zanthro_web_library(PkgConfig::SNDFILE
    "${zanthro_deps_lib}/libsndfile.a;${zanthro_deps_lib}/libvorbisenc.a;${zanthro_deps_lib}/libvorbis.a;${zanthro_deps_lib}/libFLAC.a;${zanthro_deps_lib}/libopus.a;${zanthro_deps_lib}/libogg.a")
# GL entry points are Emscripten's own (no loader); OpenAL is its Web Audio one.
zanthro_web_library(PkgConfig::EPOXY "")
zanthro_web_library(PkgConfig::OPENAL "-lopenal")

# The POSIX system calls work as they are on Emscripten's file system, all
# but the memory figures, which are the browser's (src/platform/web/, with
# the clock's wait).
file(GLOB ZANTHRO_WEB_POSIX_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/posix/*.cpp)
list(FILTER ZANTHRO_WEB_POSIX_SOURCES EXCLUDE REGEX "/memory\\.cpp$")

set(ZANTHRO_WEB_PAGE ${CMAKE_SOURCE_DIR}/data/web)

# Asyncify lets the frame loop's 1-ms sleeps (and fsync's write to IndexedDB)
# return to the browser and carry on where they were, so the screens keep
# their own loops. The run starts when the page calls callMain, after the
# player's click has unlocked sound.
set(ZANTHRO_WEB_LINK_OPTIONS
    -sASYNCIFY=1
    -sASYNCIFY_STACK_SIZE=262144
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sTOTAL_STACK=4194304
    -sENVIRONMENT=web
    -sINVOKE_RUN=0
    -sEXIT_RUNTIME=1
    -sMODULARIZE=0
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS']"
    -lidbfs.js)

function(zanthro_web_program target)
    target_sources(zanthro_platform PRIVATE ${ZANTHRO_WEB_POSIX_SOURCES})
    add_dependencies(${target} runtime_tree)
    # The installed data at /Files in the browser's memory, made read-only by
    # pre.js, which also keeps the player's files in IndexedDB.
    target_link_options(${target} PRIVATE ${ZANTHRO_WEB_LINK_OPTIONS}
                        "SHELL:--pre-js ${ZANTHRO_WEB_PAGE}/pre.js"
                        "SHELL:--preload-file ${CMAKE_BINARY_DIR}/Files@/Files")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ZANTHRO_WEB_PAGE}/pre.js)
    set_target_properties(${target} PROPERTIES SUFFIX ".js")
    # The page beside the program, copied again whenever it changes.
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZANTHRO_WEB_PAGE}/index.html
                ${CMAKE_BINARY_DIR}/index.html
        DEPENDS ${ZANTHRO_WEB_PAGE}/index.html
        VERBATIM)
    add_custom_target(web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)
    add_dependencies(${target} web_page)
endfunction()
