// SPDX-License-Identifier: Zlib
// The file-safety calls on Windows: only files on a disk are read, new files
// get fresh names that nothing else had, a replace never lands on a folder,
// a second name or copy never overwrites, and the lock keeps out a second
// holder until the first lets go.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/file_safety.h"
#include "platform/system.h"
#include "platform/temp_folder.h"

namespace {

using namespace platform;

TEST(WindowsFileSafety, OnlyFilesOnADiskAreRead) {
    TempFolder folder;
    std::string why;
    EXPECT_EQ(OpenRegularFile(folder.File("missing"), &why), nullptr);
    EXPECT_EQ(why, "no such file");
    EXPECT_EQ(OpenRegularFile(folder.Path(), &why), nullptr);
    EXPECT_EQ(why, "not a regular file: a folder");
    EXPECT_EQ(OpenRegularFile("NUL", &why), nullptr);
    EXPECT_EQ(why, "not a regular file: a device");
    std::FILE* file = OpenRegularFile(folder.Write("a.txt", "abc"), &why);
    ASSERT_NE(file, nullptr);
    char bytes[4] = {};
    EXPECT_EQ(std::fread(bytes, 1, 3, file), 3u);
    EXPECT_EQ(std::string(bytes), "abc");
    std::fclose(file);
}

TEST(WindowsFileSafety, FreshNamesAndReplacing) {
    TempFolder folder;
    const std::string target = folder.Write("Setup.ini", "old");
    std::string first, second;
    std::FILE* a = CreateFileBeside(target, first);
    std::FILE* b = CreateFileBeside(target, second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(target + ".", 0), 0u) << first;
    std::fputs("new", a);
    EXPECT_EQ(std::fflush(a), 0);
    EXPECT_TRUE(SyncFileToDisk(a));
    std::fclose(a);
    std::fclose(b);
    EXPECT_TRUE(ReplaceRegularFile(first, target));
    EXPECT_EQ(folder.Read("Setup.ini"), "new");
    EXPECT_EQ(PathKind(first), 0);

    // A folder in the file's place is never replaced.
    CreateFolder(folder.File("scores.dat"));
    std::string why;
    EXPECT_FALSE(ReplaceRegularFile(second, folder.File("scores.dat"), &why));
    EXPECT_EQ(why, "it is a folder, not a regular file");
    EXPECT_EQ(PathKind(second), 1);
}

TEST(WindowsFileSafety, SecondNamesNeverOverwrite) {
    TempFolder folder;
    const std::string path = folder.Write("scores.dat", "games");
    EXPECT_TRUE(KeepCopyOf(path, folder.File("scores.dat.unreadable")));
    EXPECT_EQ(folder.Read("scores.dat.unreadable"), "games");
    folder.Write("other", "other");
    EXPECT_FALSE(KeepCopyOf(folder.File("other"), folder.File("scores.dat.unreadable")));
    EXPECT_EQ(folder.Read("scores.dat.unreadable"), "games");
}

TEST(WindowsFileSafety, TheLockKeepsOutASecondHolder) {
    TempFolder folder;
    const std::string path = folder.File("tumbleroo.lock");
    FileLock first = LockFile(path, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LockFile(path, 50), nullptr);
    first.reset();
    EXPECT_NE(LockFile(path, 0), nullptr);
    EXPECT_EQ(LockFile(folder.Path(), 0), nullptr);  // a folder is no lock file
}

}  // namespace
