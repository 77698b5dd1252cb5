# SPDX-License-Identifier: Zlib
# The test programs cross-built for Windows and run under Wine. Tests are
# found when ctest starts (Wine's first start of a prefix takes a while).
set(zanthro_discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300)
# Left out: files whose tests need what only POSIX systems have. The whole
# program in a forked child (RunInChild); FIFOs, symbolic links, permission
# bits, setenv and signals as the file-safety and reader tests make them
# (Windows' own calls for the same are tested in *_windows_test.cpp).
set(ZANTHRO_POSIX_ONLY_TESTS
    framework/base/safe_file_test.cpp
    framework/base/setup_file_test.cpp
    framework/base/song_file_test.cpp
    framework/screens/closing_screen_test.cpp
    framework/screens/end_frame_test.cpp
    framework/screens/shell_test_support_test.cpp
    framework/screens/whole_run_test.cpp
    framework/services/graphics_mode_test.cpp
    framework/services/score_store_test.cpp
    game/game_recording_test.cpp
    game/replay_game_test.cpp
    platform/audio_test.cpp
    platform/files_test.cpp
    platform/font_test.cpp
)
