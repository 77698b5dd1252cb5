# SPDX-License-Identifier: Zlib
# The run-time tree beside the program: ${CMAKE_BINARY_DIR}/Files/ is a copy of
# data/Files/ (made by tools/assetgen) plus three fonts from Debian's font
# packages, renamed to the names the framework loads. Every file is copied
# again when its source changes, and every build of the game brings the tree
# up to date.

set(ZANTHRO_DATA_SOURCE ${CMAKE_SOURCE_DIR}/data/Files)
set(ZANTHRO_DATA_OUTPUT ${CMAKE_BINARY_DIR}/Files)

# Font name in the tree, then the places its package installs it (the package
# name is listed in scripts/setup).
set(ZANTHRO_FONTS
    "BodyFace.ttf|/usr/share/fonts/truetype/open-sans/OpenSans-CondBold.ttf|fonts-open-sans"
    "DisplayFace.ttf|/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf|fonts-cherrybomb"
    "HeadlineFace.ttf|/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf|fonts-cabinsketch")

set(zanthro_runtime_outputs)

file(GLOB_RECURSE zanthro_data_files CONFIGURE_DEPENDS ${ZANTHRO_DATA_SOURCE}/*)
foreach(source ${zanthro_data_files})
    file(RELATIVE_PATH relative ${ZANTHRO_DATA_SOURCE} ${source})
    # What the game writes at run time is never copied over the player's own.
    if(relative MATCHES "(^|/)(Setup\\.ini|Debug\\.txt|scores\\.dat)$")
        continue()
    endif()
    set(target_file ${ZANTHRO_DATA_OUTPUT}/${relative})
    get_filename_component(target_dir ${target_file} DIRECTORY)
    add_custom_command(
        OUTPUT ${target_file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${target_dir}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target_file}
        DEPENDS ${source}
        COMMENT "Run-time tree: ${relative}"
        VERBATIM)
    list(APPEND zanthro_runtime_outputs ${target_file})
endforeach()

foreach(entry ${ZANTHRO_FONTS})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 font_name)
    list(GET parts 1 font_source)
    list(GET parts 2 font_package)
    if(NOT EXISTS ${font_source})
        message(WARNING "Font ${font_source} is missing (Debian package ${font_package}; "
                        "scripts/setup installs it). ${font_name} will be absent from Files/Common/.")
        continue()
    endif()
    set(target_file ${ZANTHRO_DATA_OUTPUT}/Common/${font_name})
    add_custom_command(
        OUTPUT ${target_file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZANTHRO_DATA_OUTPUT}/Common
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font_source} ${target_file}
        DEPENDS ${font_source}
        COMMENT "Run-time tree: Common/${font_name} from ${font_package}"
        VERBATIM)
    list(APPEND zanthro_runtime_outputs ${target_file})
endforeach()

add_custom_target(runtime_tree ALL DEPENDS ${zanthro_runtime_outputs})
if(TARGET tumbleroo)
    add_dependencies(tumbleroo runtime_tree)
endif()

# The data checks read the tree too; their target is made later, in tests/,
# so the link is added once the whole project has been read.
function(zanthro_tests_need_runtime_tree)
    if(TARGET data_tests)
        add_dependencies(data_tests runtime_tree)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zanthro_tests_need_runtime_tree)
