// SPDX-License-Identifier: Zlib
// scores.dat: the two-line record format, order, the once-per-run load and
// what damaged files load as.
#include "framework/services/score_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>

#include "framework/base/notices.h"
#include "framework/base/scoped_path_roots.h"
#include "framework/base/timestamps.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "platform/temp_folder.h"

namespace {

std::string Fixture(const std::string& name) {
    return std::string(ZANTHRO_FIXTURES) + "/scores/" + name;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Scores Record(int64_t score, const std::string& name, int64_t timestamp) {
    Scores record;
    record.Score = score;
    record.Name = name;
    record.Timestamp = timestamp;
    return record;
}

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
        folder_.Write("243/scores.dat", bytes);
        ResetScoreStore();
        LoadScores();
    }

    TempFolder folder_;
    ScopedPathRoots roots_{folder_.Path()};
};

TEST_F(ScoreStoreTest, FirstLineMatchesTheStoredForm) {
    Scores record = Record(1250, "Sam", TimestampOf(2008, 3, 5, 14, 30, 0));
    record.Badges = 17;
    EXPECT_EQ(ScoreFirstLine(record), "1250|Sam|17|64547245800|0|0|0|0");
    record.Best[1] = 4;
    record.Best[30] = -2;
    EXPECT_EQ(ScoreSecondLine(record),
              "4|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|-2");
    record.Score = -7;
    record.Quit = 1;
    record.GameMode = HardDifficulty;
    EXPECT_EQ(ScoreFirstLine(record), "-7|Sam|17|64547245800|0|2|0|1");
}

TEST_F(ScoreStoreTest, RoundTripIsByteForByte) {
    ASSERT_TRUE(ReadScoreFile(Fixture("round_trip.dat")));
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 3u);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Name, "Ann Lee");
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Badges, 8195);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].GameMode, 2);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Best[30], 90);
    EXPECT_EQ(Services.ScoreStore.ScoreList[1].Score, -40);
    EXPECT_EQ(Services.ScoreStore.ScoreList[1].Quit, 1);
    EXPECT_EQ(Services.ScoreStore.ScoreList[2].Best[3], 51);
    EXPECT_EQ(Services.ScoreStore.LastName, "Ann Lee");
    ASSERT_TRUE(SaveScores());
    EXPECT_EQ(folder_.Read("243/scores.dat"), ReadWhole(Fixture("round_trip.dat")));
}

TEST_F(ScoreStoreTest, AnyOrderLoadsAndSavesNewestFirst) {
    ASSERT_TRUE(ReadScoreFile(Fixture("shuffled.dat")));
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 3u);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Name, "Ann Lee");
    EXPECT_EQ(Services.ScoreStore.ScoreList[1].Name, "Bo");
    EXPECT_EQ(Services.ScoreStore.ScoreList[2].Name, "Sam");
    EXPECT_EQ(Services.ScoreStore.LastName, "Sam");  // the first record in the file, not the newest
    ASSERT_TRUE(SaveScores());
    EXPECT_EQ(folder_.Read("243/scores.dat"), ReadWhole(Fixture("round_trip.dat")));
}

TEST_F(ScoreStoreTest, CompareAndSort) {
    const Scores older = Record(1, "old", 50);
    const Scores newer = Record(2, "new", 100);
    EXPECT_LT(newer.Compare(older), 0);
    EXPECT_GT(older.Compare(newer), 0);
    EXPECT_EQ(older.Compare(older), 0);
    // Only the low 32 bits of the difference are kept.
    EXPECT_EQ(Record(0, "", 0).Compare(Record(0, "", (int64_t(1) << 32) + 5)), 5);

    const int64_t big = std::numeric_limits<int64_t>::max();
    const int64_t small = std::numeric_limits<int64_t>::min();
    for (int64_t t : {int64_t(0), big, int64_t(5000000000), small, int64_t(-5000000000),
                      int64_t(64547245800), int64_t(64547245800)}) {
        AddScore(Record(Services.ScoreStore.ScoreList.size(), "r", t));
    }
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 7u);
    for (size_t i = 1; i < Services.ScoreStore.ScoreList.size(); ++i) {
        EXPECT_GE(Services.ScoreStore.ScoreList[i - 1].Timestamp,
                  Services.ScoreStore.ScoreList[i].Timestamp);
    }
    // Equal timestamps keep the order they were added in.
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Timestamp, big);
    EXPECT_EQ(Services.ScoreStore.ScoreList[1].Score, 5);
    EXPECT_EQ(Services.ScoreStore.ScoreList[2].Score, 6);
    EXPECT_EQ(Services.ScoreStore.ScoreList[6].Timestamp, small);
}

TEST_F(ScoreStoreTest, DamagedContents) {
    const std::string counters =
        "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|"
        "24|25|26|27|28|29|30";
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
             EXPECT_EQ(list[0].GameMode, 1);
             for (int i = 0; i <= 30; ++i) EXPECT_EQ(list[0].Best[i], 0);
         }},
        {"missing second lines before another record",
         "1|A|0|5|0|0|0|0\r\n2|B|0|6|0|0|0|0\r\n3|C|0|7|0|0|0|0\r\n" + counters + "\r\n", 2,
         [](const std::vector<Scores>& list) {
             // The line after a first line is its counters line, whatever it
             // holds: B's line gives A its counters; C keeps its own.
             EXPECT_EQ(list[0].Name, "C");
             EXPECT_EQ(list[0].Best[30], 30);
             EXPECT_EQ(list[1].Name, "A");
             EXPECT_EQ(list[1].Best[1], 2);
             EXPECT_EQ(list[1].Best[4], 6);
         }},
        {"a lost counters line before a whole record",
         "1|A|0|5|0|0|0|0\r\n2|B|0|6|0|0|0|0\r\n" + counters + "\r\n", 2,
         [](const std::vector<Scores>& list) {
             // B is whole, so A's counters were lost: A gets zeros, B its own.
             EXPECT_EQ(list[0].Name, "B");
             EXPECT_EQ(list[0].Best[30], 30);
             EXPECT_EQ(list[1].Name, "A");
             for (int i = 0; i <= 30; ++i) EXPECT_EQ(list[1].Best[i], 0);
         }},
        {"a counters line of ten fields",
         "1|A|0|5|0|0|0|0\r\n1|2|3|4|5|6|7|8|9|10\r\n2|B|0|6|0|0|0|0\r\n" + counters + "\r\n", 2,
         [](const std::vector<Scores>& list) {
             // It is A's counters line: A keeps the ten, and no record is made of it.
             EXPECT_EQ(list[0].Name, "B");
             EXPECT_EQ(list[0].Best[30], 30);
             EXPECT_EQ(list[1].Name, "A");
             EXPECT_EQ(list[1].Best[10], 10);
             EXPECT_EQ(list[1].Best[11], 0);
         }},
        {"only three fields, no counters after it",
         "100|Bob|3\r\n2|B|0|6|0|0|0|0\r\n" + counters + "\r\n", 2,
         [](const std::vector<Scores>& list) {
             EXPECT_EQ(list[0].Name, "B");
             EXPECT_EQ(list[1].Name, "Bob");
             EXPECT_EQ(list[1].Score, 100);
             EXPECT_EQ(list[1].Timestamp, 0);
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
         3,
         [](const std::vector<Scores>& list) {
             // A lone counters line is passed over; a line with a bar starts a
             // record (its next line its counters); the records around stay in step.
             EXPECT_EQ(list[0].Name, "B");
             EXPECT_EQ(list[0].Best[1], 1);
             EXPECT_EQ(list[1].Name, "A");
             EXPECT_EQ(list[1].Best[30], 30);
             EXPECT_EQ(list[2].Name, "x");
             EXPECT_EQ(list[2].Best[3], 6);
         }},
        {"counters without bars", "1|A|0|5|0|0|0|0\r\n42\r\n", 1,
         [](const std::vector<Scores>& list) {
             // Still the record's counters line; without a bar, field 2 is the
             // whole text too, and the fields after it are missing.
             EXPECT_EQ(list[0].Best[1], 42);
             EXPECT_EQ(list[0].Best[2], 42);
             EXPECT_EQ(list[0].Best[3], 0);
         }},
        {"lone carriage returns end lines",
         "1|A|0|5|0|0|0|0\r" + counters + "\r2|B|0|6|0|0|0|0\r" + counters + "\r", 2,
         [](const std::vector<Scores>& list) {
             EXPECT_EQ(list[0].Name, "B");
             EXPECT_EQ(list[1].Name, "A");
             EXPECT_EQ(list[1].Best[30], 30);
         }},
        {"huge numbers",
         "99999999999999999999999|Big|99999999999|99999999999999999999|-2147483648|0|0|0\r\n"
         "-2147483648|4294967295" +
             zeros28 + "\r\n",
         1,
         [](const std::vector<Scores>& list) {
             EXPECT_EQ(list[0].Score, platform::TextToInt64("99999999999999999999999"));
             EXPECT_GE(list[0].Badges, 0);
             EXPECT_GE(list[0].Level, 0);
             EXPECT_GE(list[0].Best[1], 0);
             EXPECT_GE(list[0].Best[2], 0);
             EXPECT_EQ(list[0].Name, "Big");
         }},
        {"junk with bars and zero bytes",
         // Zero bytes end lines too: four short stray lines (two records of
         // junk with their counters lines) before a good record.
         std::string("\xff|\x00\xfe|\x01\r\n\x80\x81|x\n\x00", 14) + "5|Ok|0|9|0|0|0|0\r\n" +
             counters + "\r\n",
         3,
         [](const std::vector<Scores>& list) {
             EXPECT_EQ(list[0].Name, "Ok");
             EXPECT_EQ(list[0].Best[5], 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBytes(c.bytes);
        ASSERT_EQ(Services.ScoreStore.ScoreList.size(), c.records);
        if (c.check) c.check(Services.ScoreStore.ScoreList);
    }
}

TEST_F(ScoreStoreTest, LinesOverTheBudgetAreCut) {
    const std::string noBars(1 << 20, 'a');
    const std::string manyBars(1 << 20, '|');
    const std::string longName = "12|" + std::string(1 << 20, 'n') + "|3|4|0|0|0|0";
    LoadBytes(noBars + "\r\n" + manyBars + "\r\n" + manyBars + "\r\n" + longName + "\r\n");
    // Each line is read up to the budget: a record of bars with bars as its
    // counters, and the long name's record cut inside the name.
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 2u);
    for (const Scores& record : Services.ScoreStore.ScoreList) {
        EXPECT_LE(record.Name.size(), size_t(MaxScoreLineLength));
        EXPECT_EQ(record.Timestamp, 0);
    }
    EXPECT_EQ(Services.ScoreStore.ScoreList[1].Score, 12);
}

TEST_F(ScoreStoreTest, MemoryStaysWithinTheBudgetsWhateverTheFile) {
    // A file of bars took about 75 bytes of memory per byte of file; the
    // reader now stops at its budgets (4 MiB read, 20000 records).
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string manyRecords;
    for (int i = 0; i < 30000; ++i) manyRecords += "1|A|0|5|0|0|0|0\r\n0\r\n";
    const std::vector<Case> cases = {
        {"16 MiB of bars", std::string(16 << 20, '|')},
        {"short lines of bars",
         [] {
             std::string bytes;
             while (bytes.size() < (16u << 20)) bytes += "|||||||\n";
             return bytes;
         }()},
        {"30000 records", manyRecords},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t before = platform::MemoryInUse();
        LoadBytes(c.bytes);
        const int64_t after = platform::MemoryInUse();
        EXPECT_LE(Services.ScoreStore.ScoreList.size(), MaxScoreRecords);
        // The list and what it holds; 0 where the allocator cannot tell.
        EXPECT_LT(after - before, int64_t(64) << 20);
    }
}

TEST_F(ScoreStoreTest, TheReadingRuleKeepsEveryRecordOfAWrittenFile) {
    // The 14-game fixture read and written back: byte for byte, and nothing kept aside.
    const std::string original = ReadWhole(Fixture("round_trip.dat"));
    LoadBytes(original);
    ASSERT_TRUE(SaveScores());
    EXPECT_EQ(folder_.Read("243/scores.dat"), original);
    EXPECT_FALSE(std::filesystem::exists(folder_.File("243/scores.dat.damaged")));
}

TEST_F(ScoreStoreTest, FileIsReadOncePerRun) {
    folder_.Write("243/scores.dat", "10|First|0|100|0|0|0|0\r\n0\r\n");
    LoadScores();
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
    // A game finishes, then a graphics change reloads the shared resources.
    AddScore(Record(20, "Second", 200));
    LoadScores();
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 2u);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Name, "Second");
    ResetScoreStore();
    LoadScores();
    EXPECT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
}

TEST_F(ScoreStoreTest, NoFileMeansAnEmptyListAndNoLaterReload) {
    LoadScores();
    EXPECT_TRUE(Services.ScoreStore.ScoreList.empty());
    EXPECT_EQ(Services.ScoreStore.LastName, "");
    AddScore(Record(5, "Played", 300));
    folder_.Write("243/scores.dat", "1|Other|0|1|0|0|0|0\r\n0\r\n");
    LoadScores();
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Name, "Played");
}

TEST_F(ScoreStoreTest, SavingWritesWhatTheListHolds) {
    folder_.Write("243/scores.dat", "1|Gone|0|1|0|0|0|0\r\n" + ScoreSecondLine(Scores{}) + "\r\n");
    LoadScores();
    Services.ScoreStore.ScoreList.clear();
    AddScore(Record(3, "Kept", 30));
    ASSERT_TRUE(SaveScores());
    const std::string saved = folder_.Read("243/scores.dat");
    EXPECT_EQ(saved.find("Gone"), std::string::npos);
    EXPECT_EQ(saved,
              "3|Kept|0|30|0|0|0|0\r\n0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"
              "0|0|0\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(folder_.File("243")))
        EXPECT_EQ(entry.path().filename().string(), "scores.dat");
}

TEST_F(ScoreStoreTest, LineBreaksInANameCannotSplitTheRecord) {
    AddScore(Record(8, "Two\nLines\r", 40));
    AddScore(Record(9, "Next", 20));
    ASSERT_TRUE(SaveScores());
    ResetScoreStore();
    LoadScores();
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 2u);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Name, "Two Lines");
    EXPECT_EQ(Services.ScoreStore.ScoreList[1].Name, "Next");
    EXPECT_EQ(Services.ScoreStore.ScoreList[1].Score, 9);
}

TEST_F(ScoreStoreTest, FailedSaveKeepsTheOldFile) {
    folder_.Write("243/scores.dat", "1|Old|0|5|0|0|0|0\r\n0\r\n");
    AddScore(Record(1, "New", 1));
    {
        // A full disk: the new file cannot take the records.
        FileSizeLimit full(16);
        EXPECT_FALSE(SaveScores());
    }
    EXPECT_EQ(folder_.Read("243/scores.dat"), "1|Old|0|5|0|0|0|0\r\n0\r\n");
}

// A name typed with blanks around it, or with a line break a save turns into a
// blank, is held in the list as the file gives it back, so the table shows the
// same name before and after the next start.
TEST_F(ScoreStoreTest, AddedNamesAreHeldAsTheFileGivesThemBack) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ann ", "Ann"}, {"  Bo", "Bo"}, {"Cy\r", "Cy"}, {std::string("Di\0", 3), "Di"},
        {"E\nd", "E d"}, {"Plain", "Plain"}};
    for (const auto& [typed, held] : cases) {
        SCOPED_TRACE(held);
        std::filesystem::remove(folder_.File("243/scores.dat"));
        ResetScoreStore();
        AddScore(Record(5, typed, 50));
        ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
        EXPECT_EQ(Services.ScoreStore.ScoreList[0].Name, held);
        ASSERT_TRUE(SaveScores());
        ResetScoreStore();
        ASSERT_TRUE(ReadScoreFile(folder_.File("243/scores.dat")));
        ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
        EXPECT_EQ(Services.ScoreStore.ScoreList[0].Name, held);
    }
}

TEST_F(ScoreStoreTest, NamesHoldingBarsRoundTripByteForByte) {
    // Written by another program: the name entry itself refuses "|".
    const std::string file =
        "30|a|b||c|1|200|0|2|0|1\r\n"
        "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|29|30\r\n"
        "20|Plain|0|100|0|0|0|0\r\n"
        "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n";
    LoadBytes(file);
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 2u);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Name, "a|b||c");
    EXPECT_EQ(Services.ScoreStore.LastName, "a|b||c");
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Timestamp, 200);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].GameMode, 2);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Quit, 1);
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
        if (std::string(c.what) == "no permission to read" &&
            std::ifstream(folder_.File("243/scores.dat")).is_open()) {
            continue;  // the superuser reads it all the same: nothing unreadable to test
        }
        ResetScoreStore();
        Base.Notices.NoticeList.clear();
        LoadScores();
        EXPECT_TRUE(Services.ScoreStore.ScoreList.empty());
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder_.File("243/scores.dat"))));
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder_.File("243/scores.dat.unreadable"))));
        ASSERT_EQ(Base.Notices.NoticeList.size(), 1u);
        EXPECT_EQ(Base.Notices.NoticeList.front().txt,
                  "scores.dat could not be read, kept as scores.dat.unreadable");
        // The next save makes a new file beside the one moved aside.
        AddScore(Record(7, "New", 70));
        ASSERT_TRUE(SaveScores());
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
    EXPECT_TRUE(fs::is_directory(folder_.File("243/scores.dat.unreadable-3")));
    EXPECT_EQ(folder_.Read("243/scores.dat.unreadable"), "first");
    EXPECT_EQ(folder_.Read("243/scores.dat.unreadable-2"), "second");
}

TEST_F(ScoreStoreTest, AnUnreadableFileThatCannotBeMovedIsNeverSavedOver) {
    namespace fs = std::filesystem;
    folder_.Write("243/scores.dat.unreadable", "x");
    for (int i = 2; i <= 100; ++i) folder_.Write("243/scores.dat.unreadable-" + std::to_string(i), "x");
    fs::create_directory(folder_.File("243/scores.dat"));
    folder_.Write("243/scores.dat/kept", "y");
    LoadScores();
    EXPECT_TRUE(Services.ScoreStore.ScoreList.empty());
    AddScore(Record(7, "New", 70));
    EXPECT_FALSE(SaveScores());
    EXPECT_EQ(folder_.Read("243/scores.dat/kept"), "y");
}

TEST_F(ScoreStoreTest, AnEndedGameIsRecordedUnderTheNameTypedSoFar) {
    Scores ended = Record(450, "", 0);
    ended.GameMode = HardDifficulty;
    ended.Quit = 1;
    Services.ScoreStore.LastName = "Previous";
    KeepEndedGame(ended);
    Services.ScoreStore.LastName =
        "Ad";  // the name entry edits Services.ScoreStore.LastName in place
    RecordEndedGame();
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Name, "Ad");
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Score, 450);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Quit, 1);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Timestamp, MakeTimestamp(""));
    RecordEndedGame();  // recorded once only
    EXPECT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
    KeepEndedGame(ended);
    ForgetEndedGame();  // the name entry finished and the game made its own record
    RecordEndedGame();
    EXPECT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
}

}  // namespace

namespace {

// One copy of the program: its own list, saved to the shared folder.
struct Copy {
    ScoreStoreState state;
    void Start() {
        ResetScoreStore();
        LoadScores();
        state = Services.ScoreStore;
    }
    void Play(int64_t score, int64_t timestamp) {
        Services.ScoreStore = state;
        AddScore(Record(score, "P" + std::to_string(score), timestamp));
        state = Services.ScoreStore;
    }
    bool Save() {
        Services.ScoreStore = state;
        const bool saved = SaveScores();
        state = Services.ScoreStore;
        return saved;
    }
};

std::multiset<int64_t> ScoresIn(const std::vector<Scores>& list) {
    std::multiset<int64_t> scores;
    for (const Scores& record : list) scores.insert(record.Score);
    return scores;
}

}  // namespace

TEST_F(ScoreStoreTest, TwoCopiesAtOnceBothKeepAllTheirGames) {
    folder_.Write("243/scores.dat", "1|Old|0|10|0|0|0|0\r\n" + ScoreSecondLine(Scores{}) + "\r\n");
    Copy a, b;
    a.Start();
    b.Start();
    a.Play(100, 20);
    b.Play(200, 30);
    a.Play(101, 40);
    ASSERT_TRUE(a.Save());
    b.Play(201, 50);
    ASSERT_TRUE(b.Save());
    ASSERT_TRUE(a.Save());
    ResetScoreStore();
    LoadScores();
    EXPECT_EQ(ScoresIn(Services.ScoreStore.ScoreList),
              (std::multiset<int64_t>{1, 100, 101, 200, 201}));
    // Each copy's list now shows the other's games too.
    EXPECT_EQ(ScoresIn(a.state.ScoreList), ScoresIn(Services.ScoreStore.ScoreList));
}

TEST_F(ScoreStoreTest, MergingKeepsWhatTheOtherCopyTrimmedAndThisOneTrimmedOut) {
    const Scores old1 = Record(1, "a", 10), old2 = Record(2, "b", 20), old3 = Record(3, "c", 30);
    const Scores mine = Record(4, "d", 40), theirs = Record(5, "e", 50);
    // This run trimmed old1 and added mine; the other copy trimmed old2 and added theirs.
    const std::vector<Scores> merged =
        MergeScores({old1, old2, old3}, {old2, old3, mine}, {old1, old3, theirs});
    EXPECT_EQ(ScoresIn(merged), (std::multiset<int64_t>{3, 4, 5}));
    EXPECT_EQ(merged.front().Score, 5);  // newest first
    // Two equal records are two games: one added makes two.
    EXPECT_EQ(MergeScores({old1}, {old1, old1}, {old1}).size(), 2u);
}

TEST_F(ScoreStoreTest, ADamagedFileIsKeptAsideBeforeTheFirstSaveReplacesIt) {
    const std::string counters = ScoreSecondLine(Scores{});
    const std::string good = "1|A|0|5|0|0|0|0\r\n" + counters + "\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        bool damaged;
    };
    const std::vector<Case> cases = {
        {"written by this program", good, false},
        {"a zero byte inside a record",
         std::string("1|A|0|5|0|0\0|0|0\r\n", 18) + counters + "\r\n" + good, true},
        {"a stray counters line", counters + "\r\n" + good, true},
        {"a line cut by the budget", std::string(5000, 'x') + "|\r\n" + good, true},
        {"stray text", "hello\r\n" + good, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder_.File("243/scores.dat.damaged"));
        LoadBytes(c.bytes);
        AddScore(Record(9, "New", 99));
        ASSERT_TRUE(SaveScores());
        EXPECT_EQ(std::filesystem::exists(folder_.File("243/scores.dat.damaged")), c.damaged);
        if (c.damaged) {
            EXPECT_EQ(folder_.Read("243/scores.dat.damaged"), c.bytes);
        }
        // Only the first save keeps a copy: the file is whole from then on.
        std::filesystem::remove(folder_.File("243/scores.dat.damaged"));
        ASSERT_TRUE(SaveScores());
        EXPECT_FALSE(std::filesystem::exists(folder_.File("243/scores.dat.damaged")));
    }
}

TEST_F(ScoreStoreTest, ACarriageReturnFileLosesNoGame) {
    // Fourteen games with CR line ends, as some editors save them: read as
    // fourteen records, and a plain exit writes all fourteen back.
    std::string bytes;
    for (int i = 1; i <= 14; ++i) {
        Scores record = Record(i * 10, "G" + std::to_string(i), 1000 + i);
        record.Best[4] = i;
        bytes += ScoreFirstLine(record) + "\r" + ScoreSecondLine(record) + "\r";
    }
    LoadBytes(bytes);
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 14u);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Best[4], 14);
    ASSERT_TRUE(SaveScores());
    ResetScoreStore();
    LoadScores();
    EXPECT_EQ(Services.ScoreStore.ScoreList.size(), 14u);
}

TEST_F(ScoreStoreTest, OutOfRangeNumbersDoNotAliasIntoRange) {
    // 4294967297 wrapped to 1 (Medium); it reads as the top of the range now.
    LoadBytes(
        "5|A|4294967297|9|0|4294967297|0|0\r\n4294967297"
        "|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n");
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].GameMode, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Badges, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Best[1], std::numeric_limits<int32_t>::max());
}

TEST_F(ScoreStoreTest, NotARegularFileIsMovedAsideWithoutWaiting) {
    // A FIFO with no writer: opening it for reading would wait for ever.
    const std::string path = folder_.File("243/scores.dat");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    ResetScoreStore();
    LoadScores();
    EXPECT_TRUE(Services.ScoreStore.ScoreList.empty());
    EXPECT_TRUE(std::filesystem::is_fifo(folder_.File("243/scores.dat.unreadable")));
}

TEST_F(ScoreStoreTest, ALinkedScoreFileIsNotReplaced) {
    const std::string target = folder_.Write("elsewhere.dat", "1|A|0|5|0|0|0|0\r\n0\r\n");
    std::filesystem::create_symlink(target, folder_.File("243/scores.dat"));
    ResetScoreStore();
    LoadScores();
    AddScore(Record(9, "New", 99));
    EXPECT_FALSE(SaveScores());
    EXPECT_TRUE(std::filesystem::is_symlink(folder_.File("243/scores.dat")));
    EXPECT_EQ(folder_.Read("elsewhere.dat"), "1|A|0|5|0|0|0|0\r\n0\r\n");
}
