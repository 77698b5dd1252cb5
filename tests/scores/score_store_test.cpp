// SPDX-License-Identifier: Zlib
// scores.dat: the two-line record format, order, the once-per-run load and
// what damaged files load as.
#include "scores/score_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "platform/headless/headless.h"
#include "platform/system.h"
#include "platform/temp_folder.h"
#include "scores/notices.h"
#include "scores/timestamps.h"
#include "services/scoped_path_roots.h"

namespace {

// Score fixtures are found under the scores folder of the fixtures root that the build defines.
std::string Fixture(const std::string& name) {
    return std::string(ZANTHRO_FIXTURES) + "/scores/" + name;
}

// The file is read in binary, so the \r\n line ends are compared byte for byte.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// All other fields keep the defaults of Scores, which the expected lines below show as zero.
Scores Record(int64_t score, const std::string& name, int64_t timestamp) {
    Scores record;
    record.Score = score;
    record.Name = name;
    record.Timestamp = timestamp;
    return record;
}

// Each test starts with an empty store that has not loaded anything yet. folder_ is declared
// before roots_, so it exists when roots_ reads its path and is removed only after roots_ is gone.
class ScoreStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::Install();
        ResetScoreStore();
        // The player's files go in folder_, scores.dat in its game folder.
        std::filesystem::create_directory(folder_.File("243"));
    }
    // Loads the given bytes as scores.dat.
    void LoadBytes(const std::string& bytes) {
        // The store is reset before loading, because otherwise the once-per-run load would skip
        // the new bytes.
        folder_.Write("243/scores.dat", bytes);
        ResetScoreStore();
        LoadScores();
    }

    TempFolder folder_;
    ScopedPathRoots roots_{folder_.Path()};
};

TEST_F(ScoreStoreTest, FirstLineMatchesTheStoredForm) {
    // The fields are score, name, badges, timestamp, level, game mode, flags and quit, in that
    // order. TimestampOf gives the 64547245800 seen in the line.
    Scores record = Record(1250, "Sam", TimestampOf(2008, 3, 5, 14, 30, 0));
    record.Badges = 17;
    EXPECT_EQ(ScoreFirstLine(record), "1250|Sam|17|64547245800|0|0|0|0");
    // The second line holds Best[1] to Best[30], 30 fields, and Best[0] is not written. Negative
    // counters are written with their sign.
    record.Best[1] = 4;
    record.Best[30] = -2;
    EXPECT_EQ(ScoreSecondLine(record),
              "4|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|-2");
    record.Score = -7;
    record.Quit = 1;
    record.GameMode = 2;
    EXPECT_EQ(ScoreFirstLine(record), "-7|Sam|17|64547245800|0|2|0|1");
}

TEST_F(ScoreStoreTest, RoundTripIsByteForByte) {
    // LastName is taken from the first record in the file.
    ASSERT_TRUE(ReadScoreFile(Fixture("round_trip.dat")));
    ASSERT_EQ(ScoreStore.ScoreList.size(), 3u);
    EXPECT_EQ(ScoreStore.ScoreList[0].Name, "Ann Lee");
    EXPECT_EQ(ScoreStore.ScoreList[0].Badges, 8195);
    EXPECT_EQ(ScoreStore.ScoreList[0].GameMode, 2);
    EXPECT_EQ(ScoreStore.ScoreList[0].Best[30], 90);
    EXPECT_EQ(ScoreStore.ScoreList[1].Score, -40);
    EXPECT_EQ(ScoreStore.ScoreList[1].Quit, 1);
    EXPECT_EQ(ScoreStore.ScoreList[2].Best[3], 51);
    EXPECT_EQ(ScoreStore.LastName, "Ann Lee");
    ASSERT_TRUE(SaveScores());
    EXPECT_EQ(folder_.Read("243/scores.dat"), ReadWhole(Fixture("round_trip.dat")));
}

TEST_F(ScoreStoreTest, AnyOrderLoadsAndSavesNewestFirst) {
    // The shuffled file loads sorted newest first and saves as the exact bytes of the sorted file.
    ASSERT_TRUE(ReadScoreFile(Fixture("shuffled.dat")));
    ASSERT_EQ(ScoreStore.ScoreList.size(), 3u);
    EXPECT_EQ(ScoreStore.ScoreList[0].Name, "Ann Lee");
    EXPECT_EQ(ScoreStore.ScoreList[1].Name, "Bo");
    EXPECT_EQ(ScoreStore.ScoreList[2].Name, "Sam");
    EXPECT_EQ(ScoreStore.LastName, "Sam");  // the first record in the file, not the newest
    ASSERT_TRUE(SaveScores());
    EXPECT_EQ(folder_.Read("243/scores.dat"), ReadWhole(Fixture("round_trip.dat")));
}

TEST_F(ScoreStoreTest, CompareAndSort) {
    const Scores older = Record(1, "old", 50);
    const Scores newer = Record(2, "new", 100);
    // Compare gives the other record's timestamp minus its own. For newer.Compare(older), 50 - 100
    // = -50, so the newer record sorts first.
    EXPECT_LT(newer.Compare(older), 0);
    EXPECT_GT(older.Compare(newer), 0);
    EXPECT_EQ(older.Compare(older), 0);
    // Only the low 32 bits of the difference are kept.
    EXPECT_EQ(Record(0, "", 0).Compare(Record(0, "", (int64_t(1) << 32) + 5)), 5);

    const int64_t big = std::numeric_limits<int64_t>::max();
    const int64_t small = std::numeric_limits<int64_t>::min();
    // The score of each record is its position in the order of adding, 0 to 6, so ties can be
    // traced. The pair of 64547245800 records has scores 5 and 6, and both sort just after the
    // largest int64 timestamp.
    for (int64_t t : {int64_t(0), big, int64_t(5000000000), small, int64_t(-5000000000),
                      int64_t(64547245800), int64_t(64547245800)}) {
        AddScore(Record(ScoreStore.ScoreList.size(), "r", t));
    }
    ASSERT_EQ(ScoreStore.ScoreList.size(), 7u);
    for (size_t i = 1; i < ScoreStore.ScoreList.size(); ++i) {
        EXPECT_GE(ScoreStore.ScoreList[i - 1].Timestamp, ScoreStore.ScoreList[i].Timestamp);
    }
    // Equal timestamps keep the order they were added in.
    EXPECT_EQ(ScoreStore.ScoreList[0].Timestamp, big);
    EXPECT_EQ(ScoreStore.ScoreList[1].Score, 5);
    EXPECT_EQ(ScoreStore.ScoreList[2].Score, 6);
    EXPECT_EQ(ScoreStore.ScoreList[6].Timestamp, small);
}

TEST_F(ScoreStoreTest, DamagedContents) {
    // Counter i holds the value i, so Best[i] shows which line a record took its counters from.
    const std::string counters =
        "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|"
        "24|25|26|27|28|29|30";
    // 27 "|0" fields after three numbers, or 28 after two, make the 30 fields of a counters line.
    std::string zeros27;
    for (int i = 0; i < 27; ++i) zeros27 += "|0";
    const std::string zeros28 = zeros27 + "|0";
    struct Case {
        const char* what;
        std::string bytes;
        size_t records;
        std::function<void(const std::vector<Scores>&)> check;
    };
    const std::vector<Case> cases = {
        {"empty file", "", 0, nullptr},
        {"binary junk without bars", std::string("\x01\xff\xfe\x00\x80\x7f\r\r\n\x00\x00", 11), 0,
         nullptr},
        {"only three fields", "100|Bob|3\r\n" + counters + "\r\n", 1,
         [](const std::vector<Scores>& list) {
             // Missing fields load as zero, and the next line is still taken as the counters.
             EXPECT_EQ(list[0].Score, 100);
             EXPECT_EQ(list[0].Badges, 3);
             EXPECT_EQ(list[0].Timestamp, 0);
             EXPECT_EQ(list[0].Level + list[0].GameMode + list[0].GameFlags + list[0].Quit, 0);
             EXPECT_EQ(list[0].Best[30], 30);
         }},
        {"name trimmed, inner space kept", "7|  Sam Smith \t|0|1|0|0|0|0\r\n\r\n", 1,
         [](const std::vector<Scores>& list) { EXPECT_EQ(list[0].Name, "Sam Smith"); }},
        {"negative numbers", "-5|Neg|-17|-100|-1|-2|-3|-4\r\n-1|-2|-3" + zeros27 + "\r\n", 1,
         [](const std::vector<Scores>& list) {
             // Score and timestamp keep their sign. Badges, level, mode, flags, quit and the
             // counters load as their magnitudes.
             EXPECT_EQ(list[0].Score, -5);
             EXPECT_EQ(list[0].Badges, 17);
             EXPECT_EQ(list[0].Timestamp, -100);
             EXPECT_EQ(list[0].Level, 1);
             EXPECT_EQ(list[0].GameMode, 2);
             EXPECT_EQ(list[0].GameFlags, 3);
             EXPECT_EQ(list[0].Quit, 4);
             EXPECT_EQ(list[0].Best[1], 1);
             EXPECT_EQ(list[0].Best[3], 3);
             EXPECT_EQ(list[0].Best[4], 0);
         }},
        {"missing second line at the end", "9|Last|0|77|0|1|0|0", 1,
         [](const std::vector<Scores>& list) {
             // A first line with no line after it still makes a record, with all counters zero.
             EXPECT_EQ(list[0].GameMode, 1);
             for (int i = 0; i <= 30; ++i) EXPECT_EQ(list[0].Best[i], 0);
         }},
        {"missing second lines before another record",
         "1|A|0|5|0|0|0|0\r\n2|B|0|6|0|0|0|0\r\n3|C|0|7|0|0|0|0\r\n" + counters + "\r\n", 3,
         [](const std::vector<Scores>& list) {
             // Each first line starts its own record; the counters stay with C.
             EXPECT_EQ(list[0].Name, "C");
             EXPECT_EQ(list[0].Best[30], 30);
             EXPECT_EQ(list[1].Name, "B");
             EXPECT_EQ(list[1].Timestamp, 6);
             EXPECT_EQ(list[2].Name, "A");
             for (int i = 0; i <= 30; ++i) EXPECT_EQ(list[1].Best[i] + list[2].Best[i], 0);
         }},
        {"a name holding bars", "100|Al|i|ce|3|64547245800|0|1|0|1\r\n" + counters + "\r\n", 1,
         [](const std::vector<Scores>& list) {
             // The numbers are read from the right, so the name keeps its bars.
             EXPECT_EQ(list[0].Score, 100);
             EXPECT_EQ(list[0].Name, "Al|i|ce");
             EXPECT_EQ(list[0].Badges, 3);
             EXPECT_EQ(list[0].Timestamp, 64547245800);
             EXPECT_EQ(list[0].Level, 0);
             EXPECT_EQ(list[0].GameMode, 1);
             EXPECT_EQ(list[0].GameFlags, 0);
             EXPECT_EQ(list[0].Quit, 1);
             EXPECT_EQ(list[0].Best[30], 30);
         }},
        {"stray lines with bars between records",
         "1|A|0|5|0|0|0|0\r\n" + counters + "\r\n" + counters + "\r\nnote | x\r\n4|5|6\r\n" +
             "2|B|0|6|0|0|0|0\r\n" + counters + "\r\n",
         2,
         [](const std::vector<Scores>& list) {
             // A lone counters line and short lines leave the records around them in step.
             EXPECT_EQ(list[0].Name, "B");
             EXPECT_EQ(list[0].Best[1], 1);
             EXPECT_EQ(list[1].Name, "A");
             EXPECT_EQ(list[1].Best[30], 30);
         }},
        {"counters without bars", "1|A|0|5|0|0|0|0\r\n42\r\n", 1,
         [](const std::vector<Scores>& list) {
             // Not a counters line: the record has none, the line is passed over.
             for (int i = 0; i <= 30; ++i) EXPECT_EQ(list[0].Best[i], 0);
         }},
        {"huge numbers",
         "99999999999999999999999|Big|99999999999|99999999999999999999|-2147483648|0|0|0\r\n"
         "-2147483648|4294967295" +
             zeros28 + "\r\n",
         1,
         [](const std::vector<Scores>& list) {
             // The score is whatever the 64-bit parser makes of the digits. Out-of-range badges,
             // levels and counters still never load as negative.
             EXPECT_EQ(list[0].Score, platform::TextToInt64("99999999999999999999999"));
             EXPECT_GE(list[0].Badges, 0);
             EXPECT_GE(list[0].Level, 0);
             EXPECT_GE(list[0].Best[1], 0);
             EXPECT_GE(list[0].Best[2], 0);
             EXPECT_EQ(list[0].Name, "Big");
         }},
        {"junk with bars and zero bytes",
         // Zero bytes end lines too: four short stray lines before a good record.
         std::string("\xff|\x00\xfe|\x01\r\n\x80\x81|x\n\x00", 14) + "5|Ok|0|9|0|0|0|0\r\n" +
             counters + "\r\n",
         1,
         [](const std::vector<Scores>& list) {
             EXPECT_EQ(list[0].Name, "Ok");
             EXPECT_EQ(list[0].Best[5], 5);
         }},
    };
    // LoadBytes resets the store before each case, so the records of one case never carry into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBytes(c.bytes);
        ASSERT_EQ(ScoreStore.ScoreList.size(), c.records);
        if (c.check) c.check(ScoreStore.ScoreList);
    }
}

TEST_F(ScoreStoreTest, MegabyteLinesLoad) {
    const std::string noBars(1 << 20, 'a');
    const std::string manyBars(1 << 20, '|');
    const std::string longName = "12|" + std::string(1 << 20, 'n') + "|3|4|0|0|0|0";
    LoadBytes(noBars + "\r\n" + manyBars + "\r\n" + manyBars + "\r\n" + longName + "\r\n");
    // Each line of bars has more than seven: a record of empty fields, no counters.
    ASSERT_EQ(ScoreStore.ScoreList.size(), 3u);
    // The long-named record has timestamp 4 and the two empty ones have 0, so it sorts first. Its
    // 1 MiB name survives whole.
    EXPECT_EQ(ScoreStore.ScoreList[0].Timestamp, 4);
    EXPECT_EQ(ScoreStore.ScoreList[0].Name.size(), size_t(1) << 20);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(ScoreStore.ScoreList[i].Score, 0);
        EXPECT_EQ(ScoreStore.ScoreList[i].Timestamp, 0);
        EXPECT_EQ(ScoreStore.ScoreList[i].Best[30], 0);
    }
}

TEST_F(ScoreStoreTest, FileIsReadOncePerRun) {
    folder_.Write("243/scores.dat", "10|First|0|100|0|0|0|0\r\n0\r\n");
    // This loads the file, with one record.
    LoadScores();
    ASSERT_EQ(ScoreStore.ScoreList.size(), 1u);
    // A game finishes, then a graphics change reloads the shared resources.
    AddScore(Record(20, "Second", 200));
    // The second load does not read the file again. A reread would lose the added record or repeat
    // the first one.
    LoadScores();
    ASSERT_EQ(ScoreStore.ScoreList.size(), 2u);
    EXPECT_EQ(ScoreStore.ScoreList[0].Name, "Second");
    // Resetting allows one more load, which reads the file. The added record was never saved, so
    // only one record comes back.
    ResetScoreStore();
    LoadScores();
    EXPECT_EQ(ScoreStore.ScoreList.size(), 1u);
}

TEST_F(ScoreStoreTest, NoFileMeansAnEmptyListAndNoLaterReload) {
    // A missing file still counts as this run's load, so a file written later is not read until
    // the store is reset.
    LoadScores();
    EXPECT_TRUE(ScoreStore.ScoreList.empty());
    EXPECT_EQ(ScoreStore.LastName, "");
    AddScore(Record(5, "Played", 300));
    folder_.Write("243/scores.dat", "1|Other|0|1|0|0|0|0\r\n0\r\n");
    LoadScores();
    ASSERT_EQ(ScoreStore.ScoreList.size(), 1u);
    EXPECT_EQ(ScoreStore.ScoreList[0].Name, "Played");
}

TEST_F(ScoreStoreTest, SavingWritesWhatTheListHolds) {
    folder_.Write("243/scores.dat", "1|Gone|0|1|0|0|0|0\r\n0\r\n");
    LoadScores();
    ScoreStore.ScoreList.clear();
    AddScore(Record(3, "Kept", 30));
    // The save writes a scores.dat.tmp file first, as FailedSaveKeepsTheOldFile shows, and none is
    // left after it succeeds. The record with no counters is written with 30 zero counters.
    ASSERT_TRUE(SaveScores());
    const std::string saved = folder_.Read("243/scores.dat");
    EXPECT_EQ(saved.find("Gone"), std::string::npos);
    EXPECT_EQ(saved,
              "3|Kept|0|30|0|0|0|0\r\n0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"
              "0|0|0\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder_.File("243/scores.dat.tmp")));
}

TEST_F(ScoreStoreTest, LineBreaksInANameCannotSplitTheRecord) {
    // The line feed becomes a blank and the trailing carriage return is trimmed. The later
    // timestamp, 40, keeps this record first after reloading.
    AddScore(Record(8, "Two\nLines\r", 40));
    AddScore(Record(9, "Next", 20));
    ASSERT_TRUE(SaveScores());
    ResetScoreStore();
    LoadScores();
    ASSERT_EQ(ScoreStore.ScoreList.size(), 2u);
    EXPECT_EQ(ScoreStore.ScoreList[0].Name, "Two Lines");
    EXPECT_EQ(ScoreStore.ScoreList[1].Name, "Next");
    EXPECT_EQ(ScoreStore.ScoreList[1].Score, 9);
}

TEST_F(ScoreStoreTest, FailedSaveKeepsTheOldFile) {
    folder_.Write("243/scores.dat", "old\r\n");
    // A folder in the way of the temporary file makes the save fail before scores.dat is touched.
    std::filesystem::create_directory(folder_.File("243/scores.dat.tmp"));
    AddScore(Record(1, "New", 1));
    EXPECT_FALSE(SaveScores());
    EXPECT_EQ(folder_.Read("243/scores.dat"), "old\r\n");
}

// A name typed with blanks around it, or with a line break a save turns into a
// blank, is held in the list as the file gives it back, so the table shows the
// same name before and after the next start.
TEST_F(ScoreStoreTest, AddedNamesAreHeldAsTheFileGivesThemBack) {
    // A name is trimmed of blanks, \r and zero bytes at its ends, and a line feed inside it
    // becomes a blank, already when it is added.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ann ", "Ann"}, {"  Bo", "Bo"}, {"Cy\r", "Cy"}, {std::string("Di\0", 3), "Di"},
        {"E\nd", "E d"}, {"Plain", "Plain"}};
    for (const auto& [typed, held] : cases) {
        SCOPED_TRACE(held);
        ResetScoreStore();
        AddScore(Record(5, typed, 50));
        ASSERT_EQ(ScoreStore.ScoreList.size(), 1u);
        EXPECT_EQ(ScoreStore.ScoreList[0].Name, held);
        ASSERT_TRUE(SaveScores());
        ResetScoreStore();
        ASSERT_TRUE(ReadScoreFile(folder_.File("243/scores.dat")));
        ASSERT_EQ(ScoreStore.ScoreList.size(), 1u);
        EXPECT_EQ(ScoreStore.ScoreList[0].Name, held);
    }
}

TEST_F(ScoreStoreTest, NamesHoldingBarsRoundTripByteForByte) {
    // Written by another program: the name entry itself refuses "|".
    const std::string file =
        "30|a|b||c|1|200|0|2|0|1\r\n"
        "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|29|30\r\n"
        "20|Plain|0|100|0|0|0|0\r\n"
        "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n";
    // The name is read up to the numbers counted from the right, so its single and double bars
    // survive, and LastName gets it too.
    LoadBytes(file);
    ASSERT_EQ(ScoreStore.ScoreList.size(), 2u);
    EXPECT_EQ(ScoreStore.ScoreList[0].Name, "a|b||c");
    EXPECT_EQ(ScoreStore.LastName, "a|b||c");
    EXPECT_EQ(ScoreStore.ScoreList[0].Timestamp, 200);
    EXPECT_EQ(ScoreStore.ScoreList[0].GameMode, 2);
    EXPECT_EQ(ScoreStore.ScoreList[0].Quit, 1);
    ASSERT_TRUE(SaveScores());
    EXPECT_EQ(folder_.Read("243/scores.dat"), file);
}

// A file that is there but cannot be read is never written over: it is moved
// aside under a name that says so, and the run goes on with an empty list.
TEST_F(ScoreStoreTest, UnreadableFileIsMovedAsideNotOverwritten) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
        // The kernel answers every read of this file with an I/O error.
        {"a read error",
         [](const std::string& path) { fs::create_symlink("/proc/self/mem", path); }},
        {"no permission to read",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << "1|Old|0|5|0|0|0|0\r\n";
             fs::permissions(path, fs::perms::none);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_.File("243/scores.dat"));
        fs::remove_all(folder_.File("243/scores.dat.unreadable"));
        c.make(folder_.File("243/scores.dat"));
        // Some runs can read the file despite the permissions. This case is then skipped, since
        // there would be no unreadable file to test.
        if (std::string(c.what) == "no permission to read" &&
            std::ifstream(folder_.File("243/scores.dat")).is_open()) {
            continue;  // the superuser reads it all the same: nothing unreadable to test
        }
        ResetScoreStore();
        Notices.NoticeList.clear();
        LoadScores();
        EXPECT_TRUE(ScoreStore.ScoreList.empty());
        // symlink_status looks at the link itself, so a symlink left behind would still count as
        // present.
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder_.File("243/scores.dat"))));
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder_.File("243/scores.dat.unreadable"))));
        ASSERT_EQ(Notices.NoticeList.size(), 1u);
        EXPECT_EQ(Notices.NoticeList.front().txt,
                  "scores.dat could not be read, kept as scores.dat.unreadable");
        // The next save makes a new file beside the one moved aside.
        AddScore(Record(7, "New", 70));
        ASSERT_TRUE(SaveScores());
        // These nine bytes are the score, the name, the badges and the first digit of timestamp
        // 70.
        EXPECT_EQ(folder_.Read("243/scores.dat").substr(0, 9), "7|New|0|7");
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder_.File("243/scores.dat.unreadable"))));
    }
}

TEST_F(ScoreStoreTest, EarlierFilesMovedAsideAreKeptToo) {
    namespace fs = std::filesystem;
    folder_.Write("243/scores.dat.unreadable", "first");
    folder_.Write("243/scores.dat.unreadable-2", "second");
    fs::create_directory(folder_.File("243/scores.dat"));
    LoadScores();
    // The first free name in the numbered series is taken, here -3, and the files moved aside
    // before are left unchanged.
    EXPECT_TRUE(fs::is_directory(folder_.File("243/scores.dat.unreadable-3")));
    EXPECT_EQ(folder_.Read("243/scores.dat.unreadable"), "first");
    EXPECT_EQ(folder_.Read("243/scores.dat.unreadable-2"), "second");
}

TEST_F(ScoreStoreTest, AnUnreadableFileThatCannotBeMovedIsNeverSavedOver) {
    namespace fs = std::filesystem;
    folder_.Write("243/scores.dat.unreadable", "x");
    // The unnumbered name and -2 through -100 are all taken, so the unreadable folder cannot be
    // moved aside.
    for (int i = 2; i <= 100; ++i) folder_.Write("243/scores.dat.unreadable-" + std::to_string(i), "x");
    fs::create_directory(folder_.File("243/scores.dat"));
    folder_.Write("243/scores.dat/kept", "y");
    LoadScores();
    EXPECT_TRUE(ScoreStore.ScoreList.empty());
    AddScore(Record(7, "New", 70));
    // The save is refused, because it would write over the unreadable folder, and the file inside
    // it remains.
    EXPECT_FALSE(SaveScores());
    EXPECT_EQ(folder_.Read("243/scores.dat/kept"), "y");
}

TEST_F(ScoreStoreTest, AnEndedGameIsRecordedUnderTheNameTypedSoFar) {
    Scores ended = Record(450, "", 0);
    ended.GameMode = 2;
    ended.Quit = 1;
    ScoreStore.LastName = "Previous";
    // The ended game is kept with its empty name and zero timestamp, and LastName at this moment
    // does not matter.
    KeepEndedGame(ended);
    ScoreStore.LastName = "Ad";  // the name entry edits ScoreStore.LastName in place
    // The record takes LastName as it stands when it is recorded, and a timestamp equal to
    // MakeTimestamp("").
    RecordEndedGame();
    ASSERT_EQ(ScoreStore.ScoreList.size(), 1u);
    EXPECT_EQ(ScoreStore.ScoreList[0].Name, "Ad");
    EXPECT_EQ(ScoreStore.ScoreList[0].Score, 450);
    EXPECT_EQ(ScoreStore.ScoreList[0].Quit, 1);
    EXPECT_EQ(ScoreStore.ScoreList[0].Timestamp, MakeTimestamp(""));
    RecordEndedGame();  // recorded once only
    EXPECT_EQ(ScoreStore.ScoreList.size(), 1u);
    KeepEndedGame(ended);
    // ForgetEndedGame drops the kept game, so the next RecordEndedGame adds nothing.
    ForgetEndedGame();  // the name entry finished and the game made its own record
    RecordEndedGame();
    EXPECT_EQ(ScoreStore.ScoreList.size(), 1u);
}

}  // namespace
