// SPDX-License-Identifier: Zlib
// The safe whole-file writer: the old file is replaced only by a complete new
// one, made under a fresh name, never through a link, with the old mode.
#include "framework/base/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <set>

#include "framework/base/scoped_path_roots.h"
#include "platform/file_safety.h"
#include "platform/headless/headless.h"
#include "platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override { platform::headless::Install(); }
    // The names in the folder.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    TempFolder folder_;
};

TEST_F(SafeFileTest, ReplacesTheFileAndLeavesNoTemporary) {
    const std::string path = folder_.Write("data.txt", "old contents that are longer\r\n");
    ASSERT_TRUE(WriteLinesSafely(path, {"one", "", "two"}));
    EXPECT_EQ(folder_.Read("data.txt"), "one\r\n\r\ntwo\r\n");
    EXPECT_EQ(Names(), std::set<std::string>{"data.txt"});
}

TEST_F(SafeFileTest, CreatesAMissingFile) {
    ASSERT_TRUE(WriteFileSafely(folder_.File("new.dat"), [](const platform::Stream& stream) {
        platform::WriteChars(stream, "abc");
    }));
    EXPECT_EQ(folder_.Read("new.dat"), "abc");
}

TEST_F(SafeFileTest, TheNewFileIsMadeInTheSameFolderUnderAFreshName) {
    const std::string path = folder_.File("Setup.ini");
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WriteFileSafely(path, [&](const platform::Stream&) {
            // While the save runs, its new file is the one other name in the folder.
            std::set<std::string> names = Names();
            names.erase("Setup.ini");
            ASSERT_EQ(names.size(), 1u);
            EXPECT_EQ(names.begin()->rfind("Setup.ini.", 0), 0u);
            seen.insert(*names.begin());
        }));
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SafeFileTest, FailuresKeepTheOldFile) {
    // The rename cannot replace a folder; the new file is cleaned up.
    const std::string folderPath = folder_.File("taken");
    fs::create_directory(folderPath);
    EXPECT_FALSE(WriteLinesSafely(folderPath, {"x"}));
    EXPECT_TRUE(fs::is_directory(folderPath));
    EXPECT_EQ(Names(), std::set<std::string>{"taken"});

    // No folder at all.
    EXPECT_FALSE(WriteLinesSafely(folder_.File("missing/file.txt"), {"x"}));
}

// The names an attacker on the machine could plant in the player's folder: the
// old fixed temporary names, and the file itself, as links to a file of the player's.
TEST_F(SafeFileTest, LinksAreNeverWrittenThroughNorReplaced) {
    const std::string victim = folder_.Write("victim.txt", "precious\n");
    fs::create_symlink(victim, folder_.File("scores.dat.tmp"));
    fs::create_symlink(victim, folder_.File("Setup.ini.tmp"));
    ASSERT_TRUE(WriteLinesSafely(folder_.File("scores.dat"), {"a"}));
    ASSERT_TRUE(WriteLinesSafely(folder_.File("Setup.ini"), {"b"}));
    EXPECT_EQ(folder_.Read("victim.txt"), "precious\n");
    EXPECT_FALSE(fs::is_symlink(folder_.File("scores.dat")));
    EXPECT_FALSE(fs::is_symlink(folder_.File("Setup.ini")));
    EXPECT_EQ(folder_.Read("scores.dat"), "a\r\n");

    // The file itself a link: refused, the link and what it points to untouched.
    fs::create_symlink(victim, folder_.File("linked.dat"));
    EXPECT_FALSE(WriteLinesSafely(folder_.File("linked.dat"), {"c"}));
    EXPECT_TRUE(fs::is_symlink(folder_.File("linked.dat")));
    EXPECT_EQ(folder_.Read("victim.txt"), "precious\n");

    // So is the log and any stream opened for writing.
    fs::create_symlink(victim, folder_.File("Debug.txt"));
    EXPECT_EQ(platform::OpenForWriting(folder_.File("Debug.txt")), nullptr);
    EXPECT_EQ(folder_.Read("victim.txt"), "precious\n");
    const std::set<std::string> expected = {"victim.txt", "scores.dat.tmp", "Setup.ini.tmp",
                                            "scores.dat", "Setup.ini",      "linked.dat",
                                            "Debug.txt"};
    EXPECT_EQ(Names(), expected);
}

TEST_F(SafeFileTest, OpenForWritingReplacesAPlantedHardLinkInsteadOfWritingIntoIt) {
    const std::string victim = folder_.Write("victim.txt", "precious\n");
    fs::create_hard_link(victim, folder_.File("Debug.txt"));
    const platform::Stream log = platform::OpenForWriting(folder_.File("Debug.txt"));
    ASSERT_NE(log, nullptr);
    platform::WriteLine(log, "log line");
    platform::CloseStream(log);
    EXPECT_EQ(folder_.Read("victim.txt"), "precious\n");
    EXPECT_EQ(folder_.Read("Debug.txt"), "log line\r\n");
}

TEST_F(SafeFileTest, TheOldFilesModeIsKept) {
    const std::string path = folder_.Write("scores.dat", "old\r\n");
    for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0604)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(WriteLinesSafely(path, {"new"}));
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

TEST_F(SafeFileTest, KeepAsideGivesASecondNameAndNeverReplacesOne) {
    const std::string path = folder_.Write("scores.dat", "damaged\r\n");
    folder_.Write("scores.dat.damaged", "earlier");
    EXPECT_EQ(KeepAside(path, ".damaged"), path + ".damaged-2");
    EXPECT_EQ(folder_.Read("scores.dat.damaged"), "earlier");
    EXPECT_EQ(folder_.Read("scores.dat.damaged-2"), "damaged\r\n");
    // The save that follows replaces the name, not the bytes kept aside.
    ASSERT_TRUE(WriteLinesSafely(path, {"new"}));
    EXPECT_EQ(folder_.Read("scores.dat.damaged-2"), "damaged\r\n");
}

TEST_F(SafeFileTest, TheLockIsExclusiveBetweenHolders) {
    ScopedPathRoots roots{folder_.Path()};
    {
        PlayerFilesLock first;
        EXPECT_TRUE(first.Held());
        // A second holder (as another copy of the program would be) waits, then gives up.
        const platform::FileLock second = platform::LockFile(folder_.File(PlayerLockName), 50);
        EXPECT_EQ(second, nullptr);
    }
    EXPECT_NE(platform::LockFile(folder_.File(PlayerLockName), 0), nullptr);
}

}  // namespace
