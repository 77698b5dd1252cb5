# SPDX-License-Identifier: Zlib
# The real program under Xvfb, driven by xdotool: start, loading, Escape on the
# title screen, a key on the thank-you page; then the files it leaves, compared
# with the headless run's expected ones. It runs on a scratch copy of the
# program and its run-time tree, never in build/Files.
find_program(XDOTOOL xdotool REQUIRED)
find_program(XVFB Xvfb REQUIRED)

add_test(NAME e2e.title_escape_thank_you
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../desktop/with_xvfb.sh
            ${CMAKE_CURRENT_LIST_DIR}/run_game.sh $<TARGET_FILE:tumbleroo>
            ${CMAKE_BINARY_DIR}/Files
            ${CMAKE_CURRENT_LIST_DIR}/../fixtures/expected/no_setup)
set_tests_properties(e2e.title_escape_thank_you PROPERTIES LABELS e2e TIMEOUT 240)

# No display at all (the script clears DISPLAY itself): a message and status 1.
add_test(NAME e2e.no_display
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/no_display.sh $<TARGET_FILE:tumbleroo> ${CMAKE_BINARY_DIR}/Files)
set_tests_properties(e2e.no_display PROPERTIES LABELS e2e TIMEOUT 180)

# The whole-run tests copy the run-time tree, so it must be built with them.
if(TARGET runtime_tree)
    add_dependencies(framework_screens_tests runtime_tree)
endif()

# The command line: help, version and the usage error, with no display.
add_test(NAME e2e.command_line
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/command_line.sh $<TARGET_FILE:tumbleroo>)
set_tests_properties(e2e.command_line PROPERTIES LABELS e2e TIMEOUT 60)

# A game played with xdotool, recorded, then verified: the score --verify
# prints is the one the game added to scores.dat.
add_test(NAME e2e.replay_recorded_and_verified
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../desktop/with_xvfb.sh
            ${CMAKE_CURRENT_LIST_DIR}/replay_game.sh $<TARGET_FILE:tumbleroo>
            ${CMAKE_BINARY_DIR}/Files)
set_tests_properties(e2e.replay_recorded_and_verified PROPERTIES LABELS e2e TIMEOUT 240)

# SIGTERM, SIGHUP and SIGINT close the real program like Alt+F4, within 2 s.
add_test(NAME e2e.signal_close
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../desktop/with_xvfb.sh
            ${CMAKE_CURRENT_LIST_DIR}/signal_close.sh $<TARGET_FILE:tumbleroo>
            ${CMAKE_BINARY_DIR}/Files)
set_tests_properties(e2e.signal_close PROPERTIES LABELS e2e TIMEOUT 240)

# The window shows the game's icon: its _NET_WM_ICON property holds the pixels
# of 243/appicon.png.
add_executable(png_pixels ${CMAKE_CURRENT_LIST_DIR}/png_pixels.cpp)
target_link_libraries(png_pixels PRIVATE zanthro_platform)
add_test(NAME e2e.window_icon
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../desktop/with_xvfb.sh
            ${CMAKE_CURRENT_LIST_DIR}/window_icon.sh $<TARGET_FILE:tumbleroo>
            ${CMAKE_BINARY_DIR}/Files $<TARGET_FILE:png_pixels>)
set_tests_properties(e2e.window_icon PROPERTIES LABELS e2e TIMEOUT 120)
