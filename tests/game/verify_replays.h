// SPDX-License-Identifier: Zlib
// Verifying recorded games as --verify does, in a child process with the data
// and player files of a given root: its exit status and output lines.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "framework/base/game_hooks.h"
#include "framework/base/paths.h"
#include "framework/screens/shell_test_support.h"
#include "game/game_hooks.h"
#include "game/replay_commands.h"
#include "platform/headless/headless.h"

namespace gametest {

// --verify of the given files with the data and player files in root/Files/.
struct Verified {
    int status = -1;
    std::vector<std::string> lines;
};
inline Verified Verify(const std::string& root, const std::vector<std::string>& paths) {
    TempFolder scratch;
    const std::string output = scratch.Path() + "/verify.txt";
    Verified result;
    result.status = shelltest::RunInChild(
        [&] {
            platform::headless::Install({});
            SetPathRoots({root + "/Files/", root + "/Files/"});
            InstallGameHooks();
            std::FILE* out = std::fopen(output.c_str(), "w");
            const int status = VerifyReplays(paths, out);
            std::fclose(out);
            _exit(status);
        },
        60, 120);
    result.lines = shelltest::FileLines(output);
    return result;
}

}  // namespace gametest
