# SPDX-License-Identifier: Zlib
# A few minutes of the soak: random play with the game's rules checked.
add_test(NAME soak.short COMMAND soak 3 1)
set_tests_properties(soak.short PROPERTIES LABELS soak TIMEOUT 600)

# The soak program killed with SIGKILL at random moments over many short games,
# then run on a disk where the scores no longer fit.
add_executable(kill_during_saves ${CMAKE_CURRENT_LIST_DIR}/kill_during_saves.cpp)
target_link_libraries(kill_during_saves PRIVATE tumbleroo_game zanthro_headless)
target_compile_definitions(kill_during_saves PRIVATE ZANTHRO_BINARY_DIR="${CMAKE_BINARY_DIR}")
target_include_directories(kill_during_saves PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../${ZANTHRO_SYSTEM}
                           ${CMAKE_CURRENT_LIST_DIR}/..)
add_dependencies(kill_during_saves soak)
add_test(NAME kill.during_saves COMMAND kill_during_saves $<TARGET_FILE:soak> 30)
set_tests_properties(kill.during_saves PROPERTIES LABELS kill TIMEOUT 600)
