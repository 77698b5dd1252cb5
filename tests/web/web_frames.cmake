# SPDX-License-Identifier: Zlib
# The reference-frame runs as a browser program (web_frames.js, .wasm and
# .data in the build folder): built only when asked for
# (cmake --build build-web --target web_frames), by the browser's frame test
# (tests/web/frames_test.mjs). The game's data is packaged at /Files, the
# reference frames and their scores file at /reference.
add_executable(web_frames EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/web_frames.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../frames/reference_runs.cpp)
target_link_libraries(web_frames PRIVATE tumbleroo_game zanthro_desktop zanthro_headless)
target_include_directories(web_frames PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
add_dependencies(web_frames runtime_tree)
target_link_options(web_frames PRIVATE ${ZANTHRO_WEB_LINK_OPTIONS}
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/Files@/Files"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tests/fixtures/frames@/reference")
set_target_properties(web_frames PROPERTIES SUFFIX ".js")
