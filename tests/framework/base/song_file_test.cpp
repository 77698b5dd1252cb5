// SPDX-License-Identifier: Zlib
// Song files: the kinds of line and what each does to the five sections, the
// stretch endings, the 998-fragment bound, and the note table.
#include "framework/base/song_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace {

// current starts at -1, meaning no section yet; fragment and stretch lines read in that state are
// dropped. It is passed by reference so each header line can change it for the lines that follow.
SongData ReadLines(const std::vector<std::string>& lines) {
    SongData song;
    int current = -1;
    for (const std::string& line : lines) {
        ReadSongLine(song, current, line);
    }
    return song;
}

struct LineCase {
    const char* what;
    std::vector<std::string> lines;
    int section;                         // where the fragments should land
    std::vector<std::string> fragments;  // what that section should hold
    int stretch;                         // that section's mode afterwards
    int otherFragments = 0;              // fragments the other sections should hold
};

// The stretch modes are FALSE 0, RANDOM 1, RANDOM+ 2 and DOUBLE -2, with -1 when no mode is set.
// The keyword may be followed by '=', ':', a space or nothing at all. Header names ignore case and
// stray brackets.
TEST(SongFile, LineKinds) {
    const LineCase cases[] = {
        {"lower-case header with its bracket",
         {"[drums]", "\"1020\""},
         SongSection::DRUMS,
         {"1020"},
         -1},
        {"header without the closing bracket",
         {"[Chords", "\"qqrt\""},
         SongSection::CHORDS,
         {"qqrt"},
         -1},
        {"brackets anywhere are dropped", {"[ME]LO]DY]]", "\"q\""}, SongSection::MELODY, {"q"}, -1},
        {"misspelt header keeps the section before",
         {"[BASS]", "\"q\"", "[MELODDY]", "\"w\""},
         SongSection::BASS,
         {"q", "w"},
         -1},
        {"fragment before any header is ignored",
         {"\"q\"", "[ACCOMPANY]"},
         SongSection::ACCOMPANY,
         {},
         -1},
        {"inner spaces kept as rests",
         {"[MELODY]", "\"q w e\""},
         SongSection::MELODY,
         {"q w e"},
         -1},
        {"missing closing quote, inner quotes dropped",
         {"[BASS]", "\"q\"w\"e"},
         SongSection::BASS,
         {"qwe"},
         -1},
        {"control characters and spaces trimmed at both ends",
         {"\t [BASS] \r", "  \"Qq \"\t\x01"},
         SongSection::BASS,
         {"Qq "},
         -1},
        {"text that is no line kind is a comment",
         {"[DRUMS]", "a comment", "1020", "; \"x\"", "\"12\""},
         SongSection::DRUMS,
         {"12"},
         -1},
        {"repeated header appends",
         {"[DRUMS]", "\"1\"", "[BASS]", "\"q\"", "[drums]", "\"2\""},
         SongSection::DRUMS,
         {"1", "2"},
         -1,
         1},
        {"empty fragment is stored", {"[CHORDS]", "\"\""}, SongSection::CHORDS, {""}, -1},
        {"stretch RANDOM+", {"[MELODY]", "STRETCH=RANDOM+"}, SongSection::MELODY, {}, 2},
        {"stretch false in lower case",
         {"[MELODY]", "stretch = false"},
         SongSection::MELODY,
         {},
         0},
        {"stretch random with a colon", {"[BASS]", "Stretch: Random"}, SongSection::BASS, {}, 1},
        {"stretch double with nothing between",
         {"[DRUMS]", "STRETCHDOUBLE"},
         SongSection::DRUMS,
         {},
         -2},
        {"bare stretch keyword changes nothing",
         {"[DRUMS]", "STRETCH"},
         SongSection::DRUMS,
         {},
         -1},
        {"unknown ending changes nothing",
         {"[DRUMS]", "STRETCH=never"},
         SongSection::DRUMS,
         {},
         -1},
        {"stretch applies wherever it stands",
         {"[BASS]", "\"q\"", "[DRUMS]", "\"1\"", "[BASS]", "stretch double"},
         SongSection::BASS,
         {"q"},
         -2,
         1},
        {"stretch before any header is ignored",
         {"STRETCH=FALSE", "[DRUMS]"},
         SongSection::DRUMS,
         {},
         -1},
    };
    // Each case reads its lines into a fresh song, then checks one section and the total left in
    // the other sections.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        SongData song = ReadLines(c.lines);
        EXPECT_EQ(song.fragments[c.section], c.fragments);
        // Below the 998 bound, the count equals the number of stored fragments.
        EXPECT_EQ(song.counts[c.section], static_cast<int>(c.fragments.size()));
        EXPECT_EQ(song.stretch[c.section], c.stretch);
        // Nothing leaks into the other sections.
        int elsewhere = 0;
        for (int s = 0; s < SongSections; s++) {
            if (s != c.section) elsewhere += static_cast<int>(song.fragments[s].size());
        }
        EXPECT_EQ(elsewhere, c.otherFragments);
    }
}

// Upper and lower case give the same value. Any character outside the table, including space, '1',
// 'a', a quote and byte 0xE9, gives 0.
TEST(SongFile, NoteTable) {
    const struct {
        int character;
        double ratio;
    } cases[] = {
        {'q', 1.0},   {'Q', 1.0},   {'z', 0.0},   {'Z', 0.0},   {'x', 0.561}, {'s', 0.5295},
        {'m', 0.944}, {'2', 1.059}, {'u', 1.888}, {'i', 2.0},   {'I', 2.0},   {'9', 2.118},
        {'0', 2.378}, {'[', 2.67},  {'=', 2.828}, {']', 2.996}, {' ', 0.0},   {'1', 0.0},
        {'a', 0.0},   {'"', 0.0},   {'{', 0.0},   {0xE9, 0.0},  {'t', 1.498}, {'T', 1.498},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        EXPECT_DOUBLE_EQ(NoteValue(c.character), c.ratio);
    }
    // The string form is checked with one character, and an empty string gives 0.
    EXPECT_DOUBLE_EQ(NoteValue(std::string("W")), 1.122);
    EXPECT_DOUBLE_EQ(NoteValue(std::string()), 0.0);
}

class SongFileOnDisk : public ::testing::Test {
protected:
    // The folder name includes the process id so parallel test processes do not share it, and
    // TearDown removes it with everything inside.
    void SetUp() override {
        platform::headless::Install();
        folder = std::filesystem::temp_directory_path() /
                 ("song_file_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::filesystem::path path = folder / name;
        // The bytes are written in binary so zero bytes and CR characters reach the file
        // unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::filesystem::path folder;
};

// Fragments 1 to 1001 are all counted, but only the first 998 are stored. SongFragment counts from
// 1, so 998 gives "998". Index 0, any index beyond what is stored, and section 7 all give "".
TEST_F(SongFileOnDisk, FragmentsBeyond998AreCountedButNotStored) {
    std::string text = "[MELODY]\r\n";
    for (int i = 1; i <= 1001; i++) {
        text += "\"" + std::to_string(i) + "\"\r\n";
    }
    SongData song;
    ASSERT_TRUE(ReadSongFile(song, Write("long.ini", text)));
    EXPECT_EQ(song.counts[SongSection::MELODY], 1001);
    ASSERT_EQ(song.fragments[SongSection::MELODY].size(), 998u);
    EXPECT_EQ(SongFragment(song, SongSection::MELODY, 998), "998");
    EXPECT_EQ(SongFragment(song, SongSection::MELODY, 999), "");
    EXPECT_EQ(SongFragment(song, SongSection::MELODY, 1001), "");
    EXPECT_EQ(SongFragment(song, SongSection::MELODY, 0), "");
    EXPECT_EQ(SongFragment(song, 7, 1), "");
}

TEST_F(SongFileOnDisk, MissingFileLeavesAnEmptySongWithDefaultModes) {
    // The song is filled first so the failed read can be seen to reset every section, not just
    // leave it as it was.
    SongData song = ReadLines({"[DRUMS]", "\"1\"", "STRETCH=FALSE"});
    EXPECT_FALSE(ReadSongFile(song, (folder / "absent.ini").string()));
    for (int s = 0; s < SongSections; s++) {
        EXPECT_EQ(song.counts[s], 0);
        EXPECT_TRUE(song.fragments[s].empty());
        EXPECT_EQ(song.stretch[s], -1);
    }
}

TEST_F(SongFileOnDisk, LastLineWithoutLineEndAndZeroBytesAreRead) {
    SongData song;
    // The length 19 is given because the literal holds a zero byte that would otherwise end the
    // string early. The zero byte acts as a line break, and the final line has no line end.
    std::string bytes = std::string("[BASS]\n\"q\"\0\"w\"\n\"e\"", 19);
    ASSERT_TRUE(ReadSongFile(song, Write("ends.ini", bytes)));
    EXPECT_EQ(song.fragments[SongSection::BASS], (std::vector<std::string>{"q", "w", "e"}));
}

// The 64 MiB line is cut to MaxSongLineLength - 1 characters, and the "after" line beyond the
// budget is never read, so one fragment remains. Reading the FIFO returns false at once instead of
// waiting for a writer.
TEST_F(SongFileOnDisk, ReadsWithinItsBudgetsAndNeverWaitsOnAFifo) {
    // A line of 64 MiB and a file of 64 MiB: only the budgets are read.
    const std::string longLine =
        "[BASS]\n\"" + std::string(64 << 20, 'a') + "\"\n\"after\"\n";
    SongData song;
    ASSERT_TRUE(ReadSongFile(song, Write("long_line.ini", longLine)));
    ASSERT_EQ(song.fragments[SongSection::BASS].size(), 1u);
    EXPECT_EQ(song.fragments[SongSection::BASS][0].size(), size_t(MaxSongLineLength) - 1);
    const std::string fifo = (folder / "fifo.ini").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ReadSongFile(song, fifo));
}

}  // namespace
