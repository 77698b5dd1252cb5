// SPDX-License-Identifier: Zlib
// The order in which a safe save reaches the disk. This program replaces the
// C library's fsync and rename with versions that note each call (then do the
// real thing), so it is a test program of its own.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/safe_file.h"
#include "platform/headless/headless.h"
#include "platform/temp_folder.h"

namespace {

struct CallNotes {
    bool noting = false;
    bool failSync = false;  // fsync reports an I/O error
    std::vector<std::string> calls;
};
CallNotes Notes;

std::string PathOfDescriptor(int fd) {
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), target, sizeof target);
    return n < 0 ? "?" : std::string(target, static_cast<size_t>(n));
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (Notes.noting) {
        Notes.calls.push_back("fsync " + PathOfDescriptor(fd));
        if (Notes.failSync) {
            errno = EIO;
            return -1;
        }
    }
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static auto real =
        reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    if (Notes.noting) Notes.calls.push_back(std::string("rename ") + from + " -> " + to);
    return real(from, to);
}

namespace {

namespace fs = std::filesystem;

class SafeFileSync : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::Install();
        Notes = CallNotes{};
        folder_ = fs::canonical(temp_.Path()).string();
        path_ = temp_.Write("scores.dat", "old\r\n");
    }
    void TearDown() override { Notes = CallNotes{}; }
    // Saves one line with the calls noted.
    bool Save() {
        Notes.noting = true;
        bool saved = WriteLinesSafely(path_, {"new"});
        Notes.noting = false;
        return saved;
    }

    TempFolder temp_;
    std::string folder_;
    std::string path_;
};

// The new file's name: the only one beside scores.dat that a call names.
std::string NewFileIn(const std::vector<std::string>& calls) {
    if (calls.empty() || calls[0].rfind("fsync ", 0) != 0) return "?";
    return calls[0].substr(6);
}

TEST_F(SafeFileSync, TheNewFileIsOnTheDiskBeforeTheRenameAndTheFolderAfterIt) {
    ASSERT_TRUE(Save());
    const std::string created = NewFileIn(Notes.calls);
    EXPECT_EQ(created.rfind(folder_ + "/scores.dat.", 0), 0u) << created;
    EXPECT_NE(created, folder_ + "/scores.dat");
    const std::string createdAsGiven = temp_.Path() + created.substr(folder_.size());
    const std::vector<std::string> expected = {
        "fsync " + created,
        "rename " + createdAsGiven + " -> " + path_,
        "fsync " + folder_,
    };
    EXPECT_EQ(Notes.calls, expected);
    EXPECT_EQ(temp_.Read("scores.dat"), "new\r\n");
}

TEST_F(SafeFileSync, ANewFileThatDidNotReachTheDiskReplacesNothing) {
    Notes.failSync = true;
    EXPECT_FALSE(Save());
    ASSERT_EQ(Notes.calls.size(), 1u);
    EXPECT_EQ(Notes.calls[0].rfind("fsync " + folder_ + "/scores.dat.", 0), 0u);
    EXPECT_EQ(temp_.Read("scores.dat"), "old\r\n");
    // Nothing but the old file is left.
    int names = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temp_.Path())) ++names;
    EXPECT_EQ(names, 1);
}

}  // namespace
