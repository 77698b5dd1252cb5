// SPDX-License-Identifier: Zlib
// The environment and the home folder as POSIX systems give them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/system.h"

namespace {

using namespace platform;

TEST(FoldersTest, EnvironmentAndHomeFolder) {
    const std::string home = EnvironmentText("HOME");
    setenv("ZANTHRO_FILES_TEST", "a value", 1);
    EXPECT_EQ(EnvironmentText("ZANTHRO_FILES_TEST"), "a value");
    unsetenv("ZANTHRO_FILES_TEST");
    EXPECT_EQ(EnvironmentText("ZANTHRO_FILES_TEST"), "");

    setenv("HOME", "/some/home", 1);
    EXPECT_EQ(HomeFolder(), "/some/home");
    unsetenv("HOME");
    // Without $HOME the account's own entry answers.
    EXPECT_FALSE(HomeFolder().empty());
    if (!home.empty()) setenv("HOME", home.c_str(), 1);
}

TEST(FoldersTest, UserDataRootAndAbsolutePaths) {
    const std::string xdg = EnvironmentText("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(UserDataRoot(), "relative/data");  // the paths service ignores it
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserDataRoot(), "");
    if (!xdg.empty()) setenv("XDG_DATA_HOME", xdg.c_str(), 1);

    EXPECT_TRUE(IsAbsolutePath("/home/eve"));
    EXPECT_FALSE(IsAbsolutePath("home/eve"));
    EXPECT_FALSE(IsAbsolutePath("C:/Users/eve"));
    EXPECT_FALSE(IsAbsolutePath(""));
}

}  // namespace
