// SPDX-License-Identifier: Zlib
// Every test program that links the game starts as the program does: with the
// game's identity handed to the framework before any test chooses a path or
// draws a title.
#include <gtest/gtest.h>

#include "game/game_hooks.h"

namespace {

class InstalledGame : public ::testing::Environment {
public:
    void SetUp() override { InstallGameIdentity(); }
};

const ::testing::Environment* const Installed =
    ::testing::AddGlobalTestEnvironment(new InstalledGame);

}  // namespace
