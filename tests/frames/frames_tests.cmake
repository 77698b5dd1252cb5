# SPDX-License-Identifier: Zlib
# Reference frames: the whole program drawn by the desktop renderer on the
# headless clock and input script, under Xvfb, compared with the pictures in
# tests/fixtures/frames/. tools/frames regenerates them. The runs themselves
# (reference_runs.cpp) are drawn in the browser too (tests/web/).
file(GLOB frames_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(frames_tests ${frames_test_sources} ${CMAKE_CURRENT_LIST_DIR}/reference_runs.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../installed_game.cpp)
target_link_libraries(frames_tests PRIVATE tumbleroo_game zanthro_desktop zanthro_headless
                      GTest::gtest GTest::gtest_main)
target_include_directories(frames_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../${ZANTHRO_SYSTEM}
                           ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_definitions(frames_tests PRIVATE
    ZANTHRO_FIXTURES="${ZANTHRO_FIXTURES}"
    ZANTHRO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZANTHRO_BINARY_DIR="${CMAKE_BINARY_DIR}")
set_target_properties(frames_tests PROPERTIES
    CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../desktop/with_xvfb.sh)
gtest_discover_tests(frames_tests DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS frames TIMEOUT 300)
if(TARGET runtime_tree)
    add_dependencies(frames_tests runtime_tree)
endif()

# Run by hand after an intended change of what a screen shows:
#   cmake --build <build> --target regenerate_frames
# then look at every picture in tests/fixtures/frames/ before committing it.
if(TARGET contactsheet)
    add_custom_target(regenerate_frames
        COMMAND ${CMAKE_COMMAND} -E env ZANTHRO_UPDATE_FRAMES=1
                ${CMAKE_CURRENT_LIST_DIR}/../desktop/with_xvfb.sh $<TARGET_FILE:frames_tests>
        COMMAND contactsheet ${CMAKE_SOURCE_DIR}/tests/fixtures/frames
                ${CMAKE_SOURCE_DIR}/docs/screens.png
        DEPENDS frames_tests contactsheet
        COMMENT "Regenerating tests/fixtures/frames/ and docs/screens.png"
        VERBATIM)
endif()
