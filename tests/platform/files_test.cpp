// SPDX-License-Identifier: Zlib
// File streams: line reading and writing in single bytes, binary numbers, and
// the folder operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system.h"
#include "temp_folder.h"

using namespace platform;

namespace {

// Reads up to 100 lines, so a reader that never reports the end cannot loop forever. EXPECT_NE is
// used because ASSERT macros only work in functions that return void.
std::vector<std::string> AllLines(const std::string& path) {
    std::vector<std::string> lines;
    Stream in = OpenForReading(path);
    EXPECT_NE(in, nullptr);
    for (int guard = 0; guard < 100 && !Eof(in); ++guard) lines.push_back(ReadLine(in));
    CloseStream(in);
    return lines;
}

struct LineCase {
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(FilesTest, ReadLineCases) {
    TempFolder folder;
    // Each case pairs the bytes of a file with the lines expected back. Byte 0xE9 comes back
    // unchanged, with no decoding. The zero byte at the end of the fifth case yields an empty
    // third line.
    const LineCase cases[] = {
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},    // last line without a line feed
        {"a\r\r\nb\rc\n", {"a", "bc"}},  // carriage returns are dropped wherever they are
        {"\n\n", {"", ""}},
        {std::string("ab\0cd\n\0", 7), {"ab", "cd", ""}},  // a zero byte ends a line
        {"\xE9t\xE9\n", {"\xE9t\xE9"}},
    };
    for (const LineCase& c : cases) EXPECT_EQ(AllLines(folder.Write("t.txt", c.bytes)), c.lines);
}

// An empty file is at its end before any read. ReadLine still returns an empty line and leaves the
// stream at the end.
TEST(FilesTest, EmptyFileGivesEmptyLineAtEof) {
    TempFolder folder;
    Stream in = OpenForReading(folder.Write("empty.txt", ""));
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(Eof(in));
    EXPECT_EQ(ReadLine(in), "");
    EXPECT_TRUE(Eof(in));
}

TEST(FilesTest, BinaryFileWithZeros) {
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    bytes += std::string(5, '\0');
    Stream in = OpenForReading(folder.Write("bin", bytes));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(ReadLine(in), "");  // the very first byte is a zero
    std::string second = ReadLine(in);
    // The line stops at byte 10, which is the line feed.
    EXPECT_EQ(second, std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09"));
    int lines = 2;
    // The cap of 1000 shows that reading reaches the end rather than looping.
    while (!Eof(in) && lines < 1000) {
        ReadLine(in);
        ++lines;
    }
    EXPECT_LT(lines, 1000);
    EXPECT_TRUE(Eof(in));
}

// Each line is written with CR LF after it. A line feed inside the text passes through, so
// "\xE9\n" is stored as E9 LF CR LF.
TEST(FilesTest, WriteLineBytes) {
    TempFolder folder;
    Stream out = OpenForWriting(folder.File("out.txt"));
    ASSERT_NE(out, nullptr);
    WriteLine(out, "ab");
    WriteLine(out, "");
    WriteLine(out, "\xE9\n");
    EXPECT_TRUE(StreamGood(out));
    CloseStream(out);
    EXPECT_EQ(folder.Read("out.txt"), "ab\r\n\r\n\xE9\n\r\n");
}

// Numbers are stored low byte first, so 0x01020304 is stored as 04 03 02 01. WriteByte keeps only
// the low 8 bits of 0x1FF.
TEST(FilesTest, BinaryNumbersRoundTripLittleEndian) {
    TempFolder folder;
    Stream out = OpenForWriting(folder.File("n.bin"));
    WriteInt32(out, 0x01020304);
    WriteInt32(out, -2);
    WriteInt64(out, INT64_C(-1234567890123));
    WriteByte(out, 0x1FF);
    WriteChars(out, "xyz");
    ASSERT_TRUE(StreamGood(out));
    CloseStream(out);
    EXPECT_EQ(folder.Read("n.bin").substr(0, 4), "\x04\x03\x02\x01");

    Stream in = OpenForReading(folder.File("n.bin"));
    EXPECT_EQ(ReadInt32(in), 0x01020304);
    EXPECT_EQ(ReadInt32(in), -2);
    EXPECT_EQ(ReadInt64(in), INT64_C(-1234567890123));
    EXPECT_EQ(ReadByte(in), 0xFF);
    EXPECT_EQ(ReadChars(in, 10), "xyz");  // shorter at the end
    EXPECT_TRUE(Eof(in));
    // Past the end of the file, every reader returns zero or an empty string.
    EXPECT_EQ(ReadByte(in), 0);
    EXPECT_EQ(ReadInt32(in), 0);
    EXPECT_EQ(ReadInt64(in), 0);
    EXPECT_EQ(ReadChars(in, 3), "");
}

TEST(FilesTest, TruncatedNumberReadsAsZero) {
    TempFolder folder;
    Stream in = OpenForReading(folder.Write("short.bin", "\x05\x00"));
    // Two bytes are fewer than the four an int32 needs, so the read gives 0 rather than a partial
    // value.
    EXPECT_EQ(ReadInt32(in), 0);
}

TEST(FilesTest, NullAndMissingStreams) {
    TempFolder folder;
    EXPECT_EQ(OpenForReading(folder.File("missing.txt")), nullptr);
    EXPECT_EQ(OpenForReading(folder.Path()), nullptr);  // a folder is not a file
    // Opening for writing does not create missing parent folders.
    EXPECT_EQ(OpenForWriting(folder.File("no/such/folder.txt")), nullptr);
    // A default Stream opens nothing. Every call on it returns at once, and the readers give the
    // end-of-file answers.
    Stream none;
    EXPECT_TRUE(Eof(none));
    EXPECT_EQ(ReadLine(none), "");
    EXPECT_FALSE(StreamGood(none));
    WriteLine(none, "x");
    CloseStream(none);
}

TEST(FilesTest, WritingToFullDiskIsReported) {
    if (!FileSizeLimit::Works) GTEST_SKIP() << "no file size limit for a process here";
    TempFolder folder;
    Stream out = OpenForWriting(folder.File("full.txt"));
    ASSERT_NE(out, nullptr);
    FileSizeLimit limit(64);
    // A line of 30 bytes plus CR LF is 32 bytes, which fits under 64.
    WriteLine(out, std::string(30, 'a'));
    EXPECT_TRUE(StreamGood(out));
    // The next line brings the file to 134 bytes, past the limit, so the stream reports the
    // failure.
    WriteLine(out, std::string(100, 'b'));
    EXPECT_FALSE(StreamGood(out));
    WriteLine(out, "c");  // stays failed once a write was lost
    EXPECT_FALSE(StreamGood(out));
}

// A failed read looks like the end of the file to the readers; the stream
// tells the two apart so that a half-read file is not taken for a whole one.
TEST(FilesTest, ReadErrorsAreReported) {
    TempFolder folder;
    Stream whole = OpenForReading(folder.Write("whole.txt", "a\r\nb"));
    EXPECT_EQ(ReadLine(whole), "a");
    EXPECT_EQ(ReadLine(whole), "b");
    EXPECT_TRUE(Eof(whole));
    // Reaching the end of a file is not an error, so the stream stays good.
    EXPECT_TRUE(StreamGood(whole));
    // The kernel answers every read of this file with an I/O error.
    Stream failing = OpenForReading("/proc/self/mem");
    ASSERT_NE(failing, nullptr);
    EXPECT_TRUE(Eof(failing));
    EXPECT_EQ(ReadLine(failing), "");
    EXPECT_FALSE(StreamGood(failing));
}

TEST(FilesTest, FlushedBytesAreInTheFileBeforeItIsClosed) {
    TempFolder folder;
    Stream out = OpenForWriting(folder.File("log.txt"));
    WriteLine(out, "one");
    // The flush makes the line readable in the file while the stream is still open.
    FlushStream(out);
    EXPECT_EQ(folder.Read("log.txt"), "one\r\n");
    EXPECT_TRUE(SyncStream(out));
    EXPECT_TRUE(SyncFolderOf(folder.File("log.txt")));
    // Syncing fails when the folder of the path does not exist.
    EXPECT_FALSE(SyncFolderOf(folder.File("no/such/log.txt")));
    FlushStream(nullptr);
    EXPECT_FALSE(SyncStream(nullptr));
}

TEST(FilesTest, WritingToAReadStreamFails) {
    TempFolder folder;
    Stream in = OpenForReading(folder.Write("r.txt", "x"));
    // A write to a stream opened for reading fails. The stream is marked bad and the file is left
    // as it was.
    WriteLine(in, "y");
    EXPECT_FALSE(StreamGood(in));
    EXPECT_EQ(folder.Read("r.txt"), "x");
}

TEST(FoldersTest, KindsRenameDeleteCreate) {
    TempFolder folder;
    // PathKind gives 0 for nothing, including the empty path, 1 for a file and 2 for a folder.
    EXPECT_EQ(PathKind(folder.Path()), 2);
    EXPECT_EQ(PathKind(folder.File("nothing")), 0);
    EXPECT_EQ(PathKind(""), 0);

    std::string a = folder.Write("a.txt", "A");
    std::string b = folder.Write("b.txt", "B");
    EXPECT_EQ(PathKind(a), 1);
    EXPECT_TRUE(RenameFile(a, b));  // replaces the target
    EXPECT_EQ(PathKind(a), 0);
    EXPECT_EQ(folder.Read("b.txt"), "A");
    // The source is gone after the first rename, so a second rename fails.
    EXPECT_FALSE(RenameFile(a, b));

    EXPECT_TRUE(CreateFolder(folder.File("sub")));
    EXPECT_TRUE(CreateFolder(folder.File("sub")));  // already there is fine
    EXPECT_FALSE(CreateFolder(b));                  // a file is in the way
    EXPECT_FALSE(DeleteFile(folder.File("sub")));   // folders are not deleted
    EXPECT_TRUE(DeleteFile(b));
    EXPECT_FALSE(DeleteFile(b));
}

TEST(FoldersTest, ProgramFolderAndWritableFolders) {
    std::string program = ProgramFolder();
    EXPECT_EQ(PathKind(program), 2);
    // With no trailing slash, appending "/platform_tests" names the test program itself.
    EXPECT_NE(program.back(), '/');
    EXPECT_EQ(PathKind(program + "/platform_tests"), 1);

    TempFolder folder;
    EXPECT_TRUE(FolderWritable(folder.Path()));
    EXPECT_FALSE(FolderWritable(folder.File("missing")));
    EXPECT_FALSE(FolderWritable(folder.Write("file", "x")));  // a file is not a folder
}

TEST(FoldersTest, EnvironmentAndHomeFolder) {
    // HOME is saved first and set back at the end if it had a value.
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

}  // namespace
