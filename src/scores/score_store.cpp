// The score list and scores.dat: two lines per record, newest first.
#include "scores/score_store.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/system.h"
#include "services/paths.h"
#include "services/safe_file.h"
#include "shell/draw_helpers.h"

using namespace platform;

namespace {

int32_t NonNegative(int32_t value) {
    if (value == std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::max();
    return std::abs(value);
}

int32_t FieldNumber(const std::string& line, int n) {
    return NonNegative(TextToInt(GetField(line, "|", n)));
}

// A line break inside a name would split its record across lines and shift
// every record after it; the name is stored with blanks in their place.
std::string StorableName(const std::string& name) {
    std::string stored = name;
    for (char& ch : stored) {
        if (ch == '\n' || ch == '\r' || ch == '\0') ch = ' ';
    }
    return stored;
}

}  // namespace

ScoreStoreState ScoreStore;

int32_t Scores::Compare(const Scores& other) const {
    const uint64_t difference =
        static_cast<uint64_t>(other.Timestamp) - static_cast<uint64_t>(Timestamp);
    return static_cast<int32_t>(static_cast<uint32_t>(difference));
}

void SortScores() {
    std::stable_sort(ScoreList.begin(), ScoreList.end(),
                     [](const Scores& a, const Scores& b) { return a.Timestamp > b.Timestamp; });
}

void AddScore(const Scores& record) {
    ScoreList.push_back(record);
    SortScores();
}

std::string ScoreFirstLine(const Scores& record) {
    return IntToText(record.Score) + "|" + StorableName(record.Name) + "|" +
           IntToText(record.Badges) + "|" + IntToText(record.Timestamp) + "|" +
           IntToText(record.Level) + "|" + IntToText(record.GameMode) + "|" +
           IntToText(record.GameFlags) + "|" + IntToText(record.Quit);
}

std::string ScoreSecondLine(const Scores& record) {
    std::string line;
    for (int i = 1; i <= 30; ++i) {
        if (i > 1) line += "|";
        line += IntToText(record.Best[i]);
    }
    return line;
}

Scores ParseScoreLines(const std::string& first, const std::string& second) {
    Scores record;
    record.Score = TextToInt64(GetField(first, "|", 1));
    record.Name = TrimText(GetField(first, "|", 2));
    record.Badges = FieldNumber(first, 3);
    record.Timestamp = TextToInt64(GetField(first, "|", 4));
    record.Level = FieldNumber(first, 5);
    record.GameMode = FieldNumber(first, 6);
    record.GameFlags = FieldNumber(first, 7);
    record.Quit = FieldNumber(first, 8);
    for (int i = 1; i <= 30; ++i) record.Best[i] = FieldNumber(second, i);
    return record;
}

bool ReadScoreFile(const std::string& path) {
    // A folder of that name would open on some systems and never reach its end.
    if (PathKind(path) != 1) return false;
    const Stream stream = OpenForReading(path);
    if (!stream) return false;
    ScoreList.clear();
    bool first = true;
    while (!Eof(stream)) {
        const std::string line = ReadLine(stream);
        if (FindText(line, "|") == 0) continue;
        // The counters line follows unconditionally; past the end it is empty.
        const std::string counters = ReadLine(stream);
        Scores record = ParseScoreLines(line, counters);
        if (first) {
            LastName = record.Name;
            first = false;
        }
        ScoreList.push_back(std::move(record));
    }
    CloseStream(stream);
    SortScores();
    return true;
}

void LoadScores() {
    if (ScoreStore.Loaded) return;
    // Once per run, whether or not the file is there: later calls come after a
    // graphics change, when the list may hold games the file does not have yet.
    ScoreStore.Loaded = true;
    const std::string path = PlayerGameFile(ScoreFileName);
    if (PathKind(path) == 0) return;
    ReadScoreFile(path);
}

bool WriteScoreFile(const std::string& path) {
    SortScores();
    return WriteFileSafely(path, [](const Stream& stream) {
        for (const Scores& record : ScoreList) {
            WriteLine(stream, ScoreFirstLine(record));
            WriteLine(stream, ScoreSecondLine(record));
        }
    });
}

bool SaveScores() {
    return WriteScoreFile(PlayerGameFile(ScoreFileName));
}

void ResetScoreStore() {
    ScoreStore = ScoreStoreState{};
}
