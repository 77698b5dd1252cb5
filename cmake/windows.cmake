# SPDX-License-Identifier: Zlib
# The Windows build (cross-built with MinGW-w64, see
# cmake/toolchains/mingw-w64-x86_64.cmake and scripts/windows): the system
# libraries the platform layer calls, the program's resources (icon, version
# information, manifest), the GUI subsystem, and Wine to run test programs.

# The version resource numbers the top-level project's version in four parts;
# scripts/windows names the zip after the version written beside the build.
set(TUMBLEROO_VERSION_COMMAS
    ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/program_version.txt CONTENT "${PROJECT_VERSION}\n")

# psapi: the memory figures; the other system libraries are linked by default.
set(ZANTHRO_SYSTEM_LIBRARIES psapi)

# Test programs and the data checks run under Wine, with the bundled
# libraries on its search path and a Wine prefix of the build's own.
find_program(ZANTHRO_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(ZANTHRO_WINE)
    get_filename_component(zanthro_mingw_runtime ${CMAKE_CXX_COMPILER} NAME)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                    OUTPUT_VARIABLE zanthro_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(ZANTHRO_MINGW_RUNTIME_DIR ${zanthro_libstdcxx} DIRECTORY)
    set(ZANTHRO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
    configure_file(${CMAKE_SOURCE_DIR}/data/windows/wine_run.sh.in
                   ${CMAKE_BINARY_DIR}/wine_run.sh @ONLY FILE_PERMISSIONS
                   OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                   WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine_run.sh)
endif()

# The program's icon, made from the same pictures as the Linux menu icons.
find_program(ZANTHRO_ICOTOOL icotool REQUIRED)
set(zanthro_icons ${CMAKE_SOURCE_DIR}/data/desktop/icons)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/windows/tumbleroo.ico
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows
    COMMAND ${ZANTHRO_ICOTOOL} -c -o ${CMAKE_BINARY_DIR}/windows/tumbleroo.ico
            ${zanthro_icons}/32.png ${zanthro_icons}/64.png ${zanthro_icons}/128.png
            --raw=${zanthro_icons}/256.png
    DEPENDS ${zanthro_icons}/32.png ${zanthro_icons}/64.png ${zanthro_icons}/128.png
            ${zanthro_icons}/256.png
    COMMENT "Windows icon from data/desktop/icons"
    VERBATIM)

# SDL's own WinMain (SDL2main) is left out: the program's main() is its
# entry, and it reads its UTF-8 arguments itself (platform::ProgramArguments).
function(zanthro_sdl_without_main)
    get_target_property(libraries PkgConfig::SDL2 INTERFACE_LINK_LIBRARIES)
    list(FILTER libraries EXCLUDE REGEX "SDL2main")
    set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES "${libraries}")
    foreach(property INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS)
        get_target_property(values PkgConfig::SDL2 ${property})
        if(values)
            list(FILTER values EXCLUDE REGEX "main=SDL_main")
            set_target_properties(PkgConfig::SDL2 PROPERTIES ${property} "${values}")
        endif()
    endforeach()
    set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS SDL_MAIN_HANDLED)
endfunction()

# A GUI program (no console window) with its icon, version information and
# manifest.
function(zanthro_windows_program target)
    configure_file(${CMAKE_SOURCE_DIR}/data/windows/tumbleroo.rc.in
                   ${CMAKE_BINARY_DIR}/windows/tumbleroo.rc @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/data/windows/tumbleroo.manifest
                   ${CMAKE_BINARY_DIR}/windows/tumbleroo.manifest COPYONLY)
    set_source_files_properties(${CMAKE_BINARY_DIR}/windows/tumbleroo.rc PROPERTIES
        OBJECT_DEPENDS "${CMAKE_BINARY_DIR}/windows/tumbleroo.ico;${CMAKE_BINARY_DIR}/windows/tumbleroo.manifest")
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/windows/tumbleroo.rc)
    target_link_options(${target} PRIVATE -mwindows)
endfunction()
