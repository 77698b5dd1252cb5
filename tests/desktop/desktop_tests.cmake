# SPDX-License-Identifier: Zlib
# The desktop back end's tests need an X display: each test runs on its own
# Xvfb server (with_xvfb.sh), in CI as anywhere else.
file(GLOB desktop_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(desktop_tests ${desktop_test_sources})
target_link_libraries(desktop_tests PRIVATE zanthro_desktop GTest::gtest GTest::gmock
                      GTest::gtest_main)
target_include_directories(desktop_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../${ZANTHRO_SYSTEM}
                           ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_definitions(desktop_tests PRIVATE
    ZANTHRO_FIXTURES="${ZANTHRO_FIXTURES}"
    ZANTHRO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZANTHRO_BINARY_DIR="${CMAKE_BINARY_DIR}")
# The emulator wraps both the listing of the tests and every run.
set_target_properties(desktop_tests PROPERTIES
    CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/with_xvfb.sh)
gtest_discover_tests(desktop_tests DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS desktop TIMEOUT 120)
