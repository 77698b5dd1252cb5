// SPDX-License-Identifier: Zlib
// The safe whole-file writer: the old file is replaced only by a complete new one.
#include "services/safe_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/headless.h"
#include "platform/temp_folder.h"

namespace {

class SafeFileTest : public ::testing::Test {
protected:
    // Each test installs the headless platform before any file is written.
    void SetUp() override { platform::headless::Install(); }
    TempFolder folder_;
};

TEST_F(SafeFileTest, ReplacesTheFileAndLeavesNoTemporary) {
    // The old contents are longer than the new ones, so any leftover tail of the old file would
    // show in the bytes read back.
    const std::string path = folder_.Write("data.txt", "old contents that are longer\r\n");
    ASSERT_TRUE(WriteLinesSafely(path, {"one", "", "two"}));
    // Every line, the empty one and the last included, ends in CR LF.
    EXPECT_EQ(folder_.Read("data.txt"), "one\r\n\r\ntwo\r\n");
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path)));
}

TEST_F(SafeFileTest, CreatesAMissingFile) {
    ASSERT_TRUE(WriteFileSafely(folder_.File("new.dat"), [](const platform::Stream& stream) {
        platform::WriteChars(stream, "abc");
    }));
    EXPECT_EQ(folder_.Read("new.dat"), "abc");
}

TEST_F(SafeFileTest, TemporaryLiesInTheSameFolder) {
    // The target need not exist for its temporary path to be worked out.
    const std::string path = folder_.File("Setup.ini");
    EXPECT_EQ(std::filesystem::path(TemporaryPathFor(path)).parent_path(),
              std::filesystem::path(path).parent_path());
    EXPECT_NE(TemporaryPathFor(path), path);
}

TEST_F(SafeFileTest, FailuresKeepTheOldFile) {
    const std::string path = folder_.Write("scores.dat", "kept\r\n");
    // The temporary cannot be created.
    std::filesystem::create_directory(TemporaryPathFor(path));
    // A folder already standing at the temporary's path blocks it, so the write fails before the
    // old file is touched.
    EXPECT_FALSE(WriteLinesSafely(path, {"lost"}));
    EXPECT_EQ(folder_.Read("scores.dat"), "kept\r\n");
    // Frees the temporary's path again for the cases below.
    std::filesystem::remove(TemporaryPathFor(path));

    // The rename cannot replace a folder; the temporary is cleaned up.
    const std::string folderPath = folder_.File("taken");
    std::filesystem::create_directory(folderPath);
    // The temporary is written, but renaming it onto a folder fails.
    EXPECT_FALSE(WriteLinesSafely(folderPath, {"x"}));
    EXPECT_TRUE(std::filesystem::is_directory(folderPath));
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(folderPath)));

    // No folder at all.
    EXPECT_FALSE(WriteLinesSafely(folder_.File("missing/file.txt"), {"x"}));
}

}  // namespace
