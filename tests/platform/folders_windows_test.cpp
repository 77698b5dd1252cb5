// SPDX-License-Identifier: Zlib
// The file system on Windows: UTF-8 names reach the disk as the same
// characters, the player's folders come from the environment Windows sets,
// and Windows' own forms of absolute paths are known.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/temp_folder.h"

namespace {

using namespace platform;

std::filesystem::path WidePath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

TEST(WindowsFiles, Utf8NamesAreTheSameCharactersOnTheDisk) {
    TempFolder folder;
    // "Zürich Spiel ß 日本", spelled in UTF-8 bytes.
    const std::string name = "Z\xC3\xBCrich Spiel \xC3\x9F \xE6\x97\xA5\xE6\x9C\xAC";
    const std::string path = folder.File(name + ".txt");
    Stream out = OpenForWriting(path);
    ASSERT_NE(out, nullptr);
    WriteLine(out, "hello");
    ASSERT_TRUE(SyncStream(out));
    CloseStream(out);

    EXPECT_TRUE(std::filesystem::is_regular_file(WidePath(path)));
    EXPECT_EQ(PathKind(path), 1);
    const std::vector<std::string> names = FolderEntries(folder.Path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], name + ".txt");

    Stream in = OpenForReading(path);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(ReadLine(in), "hello");
    CloseStream(in);

    // Renaming replaces an existing file, as the safe writers need.
    const std::string other = folder.File(name + " 2.txt");
    folder.Write("placeholder", "old");
    ASSERT_TRUE(RenameFile(folder.File("placeholder"), other));
    ASSERT_TRUE(RenameFile(path, other));
    EXPECT_EQ(PathKind(path), 0);
    Stream moved = OpenForReading(other);  // the C++ streams would read the name as ANSI
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(ReadLine(moved), "hello");
    CloseStream(moved);
    EXPECT_TRUE(SyncFolderOf(other));
    EXPECT_TRUE(DeleteFile(other));
    EXPECT_EQ(PathKind(other), 0);

    const std::string sub = folder.File(name);
    EXPECT_TRUE(CreateFolder(sub));
    EXPECT_TRUE(CreateFolder(sub));  // already there
    EXPECT_EQ(PathKind(sub), 2);
    EXPECT_TRUE(std::filesystem::is_directory(WidePath(sub)));
    EXPECT_FALSE(DeleteFile(sub));  // a folder is not a file
    EXPECT_EQ(OpenForReading(sub), nullptr);
}

TEST(WindowsFiles, ThePlayersFoldersComeFromTheEnvironment) {
    const std::string appData = EnvironmentText("APPDATA");
    const std::string profile = EnvironmentText("USERPROFILE");
    ASSERT_EQ(_putenv_s("APPDATA", "C:\\Users\\Eve\\AppData\\Roaming"), 0);
    ASSERT_EQ(_putenv_s("USERPROFILE", "C:\\Users\\Eve"), 0);
    EXPECT_EQ(UserDataRoot(), "C:/Users/Eve/AppData/Roaming");
    EXPECT_EQ(HomeFolder(), "C:/Users/Eve");
    _putenv_s("APPDATA", appData.c_str());
    _putenv_s("USERPROFILE", profile.c_str());
}

TEST(WindowsFiles, AbsolutePaths) {
    struct Case {
        const char* path;
        bool absolute;
    } cases[] = {
        {"C:/Users/Eve", true}, {"c:\\Users\\Eve", true}, {"//server/share", true},
        {"\\\\server\\share", true}, {"/root/of/this/drive", true}, {"Files/243", false},
        {"C:relative", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
}

TEST(WindowsFiles, TheProgramsOwnFolder) {
    const std::string program = ProgramFolder();
    EXPECT_TRUE(IsAbsolutePath(program)) << program;
    EXPECT_EQ(program.find('\\'), std::string::npos) << program;
    EXPECT_EQ(PathKind(program + "/platform_tests.exe"), 1);
    TempFolder folder;
    EXPECT_TRUE(FolderWritable(folder.Path()));
    EXPECT_FALSE(FolderWritable(folder.File("missing")));
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());  // the write check leaves nothing
}

}  // namespace
