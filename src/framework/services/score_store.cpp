// SPDX-License-Identifier: Zlib
// The score list and scores.dat: two lines per record, newest first.
#include "framework/services/score_store.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "framework/base/draw_helpers.h"
#include "framework/base/framework_helpers.h"
#include "framework/base/notices.h"
#include "framework/base/paths.h"
#include "framework/base/safe_file.h"
#include "framework/base/shell_state.h"
#include "framework/base/timestamps.h"
#include "platform/system.h"

using namespace platform;

namespace {

int32_t FieldNumber(const std::string& line, int n) {
    return NonNegative(TextToIntClamped(GetField(line, "|", n)));
}

int Separators(const std::string& line) {
    return static_cast<int>(std::count(line.begin(), line.end(), '|'));
}

// The fields of a line (trimmed first, as GetField does).
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    const std::string trimmed = TrimText(line);
    size_t start = 0;
    while (true) {
        const size_t bar = trimmed.find('|', start);
        fields.push_back(trimmed.substr(start, bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

int32_t NumberOf(const std::string& field) {
    return NonNegative(TextToIntClamped(field));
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

int32_t Scores::Compare(const Scores& other) const {
    const uint64_t difference =
        static_cast<uint64_t>(other.Timestamp) - static_cast<uint64_t>(Timestamp);
    return static_cast<int32_t>(static_cast<uint32_t>(difference));
}

void SortScores() {
    std::stable_sort(Services.ScoreStore.ScoreList.begin(), Services.ScoreStore.ScoreList.end(),
                     [](const Scores& a, const Scores& b) { return a.Timestamp > b.Timestamp; });
}

void AddScore(const Scores& record) {
    // The list holds each name as the file gives it back (line breaks as
    // blanks, trimmed), so the table and the next start agree on it.
    Scores stored = record;
    stored.Name = TrimText(StorableName(record.Name));
    Services.ScoreStore.ScoreList.push_back(std::move(stored));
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
    const std::vector<std::string> fields = SplitFields(first);
    const size_t count = fields.size();
    if (count > FirstLineSeparators) {
        // Score first, the six numbers after the name last: whatever lies
        // between them, bars included, is the name.
        record.Score = TextToInt64(fields[0]);
        std::string name = fields[1];
        for (size_t i = 2; i + 6 < count; ++i) name += "|" + fields[i];
        record.Name = TrimText(name);
        record.Badges = NumberOf(fields[count - 6]);
        record.Timestamp = TextToInt64(fields[count - 5]);
        record.Level = NumberOf(fields[count - 4]);
        record.GameMode = static_cast<Difficulty>(NumberOf(fields[count - 3]));
        record.GameFlags = NumberOf(fields[count - 2]);
        record.Quit = NumberOf(fields[count - 1]);
    } else {
        // A short line: the fields it has, from the left; the rest read as 0.
        record.Score = TextToInt64(GetField(first, "|", 1));
        record.Name = TrimText(GetField(first, "|", 2));
        record.Badges = FieldNumber(first, 3);
        record.Timestamp = TextToInt64(GetField(first, "|", 4));
        record.Level = FieldNumber(first, 5);
        record.GameMode = static_cast<Difficulty>(FieldNumber(first, 6));
        record.GameFlags = FieldNumber(first, 7);
        record.Quit = FieldNumber(first, 8);
    }
    for (int i = 1; i <= 30; ++i) record.Best[i] = FieldNumber(second, i);
    return record;
}

namespace {

// Lines of a file with one line of look-ahead.
class LineReader {
public:
    explicit LineReader(Stream stream) : stream_(std::move(stream)) {}
    std::optional<std::string> Next() {
        if (held_) return std::exchange(held_, std::nullopt);
        if (Eof(stream_)) return std::nullopt;
        return ReadLine(stream_);
    }
    void PutBack(std::optional<std::string> line) { held_ = std::move(line); }

private:
    Stream stream_;
    std::optional<std::string> held_;
};

bool IsDecimal(const std::string& field) {
    size_t i = field.size() > 1 && field[0] == '-' ? 1 : 0;
    if (i == field.size()) return false;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return false;
    }
    return true;
}

// Exactly what this program writes as a record's counters: 30 decimal numbers.
bool HasCountersShape(const std::string& line) {
    if (Separators(line) != CountersSeparators) return false;
    const std::vector<std::string> fields = SplitFields(line);
    return std::all_of(fields.begin(), fields.end(), IsDecimal);
}

// What this program writes as a record's first line: a score, a name (which
// may hold bars) and six numbers.
bool HasFirstLineShape(const std::string& line) {
    if (Separators(line) < FirstLineSeparators || HasCountersShape(line)) return false;
    const std::vector<std::string> fields = SplitFields(line);
    if (!IsDecimal(fields[0])) return false;
    return std::all_of(fields.end() - 6, fields.end(), IsDecimal);
}

// A line with "|" starts a record and the line after it is that record's
// counters line, whatever it holds (none at the end of the file: zeros).
// Two exceptions keep well-formed records whole around damage: a line shaped
// exactly like counters where a record should start, and not followed by
// another such line, is the counters of a record whose first line was lost,
// and is passed over; and when the line after a first line is shaped like a
// first line and the one after that like counters, this record's counters
// were lost: it gets zeros and the next two lines are read as the record
// they are. Nothing else is read other than as the rule says, so no line of
// one record ever becomes a record of its own.
ScoreFileContents ReadRecords(const Stream& stream) {
    ScoreFileContents contents;
    LineReader lines(stream);
    auto add = [&contents](const std::string& first, const std::string& second) {
        contents.Records.push_back(ParseScoreLines(first, second));
    };
    while (std::optional<std::string> line = lines.Next()) {
        if (contents.Records.size() >= MaxScoreRecords) {
            contents.Damaged = true;
            break;
        }
        if (line->find('|') == std::string::npos) {
            if (!TrimText(*line).empty()) contents.Damaged = true;
            continue;
        }
        std::optional<std::string> next = lines.Next();
        if (HasCountersShape(*line) && !(next && HasCountersShape(*next))) {
            // Counters without their first line (a first line whose name holds
            // 22 bars and numbers looks the same, but has its counters after it).
            contents.Damaged = true;
            lines.PutBack(std::move(next));
            continue;
        }
        if (!HasFirstLineShape(*line) && !HasCountersShape(*line)) contents.Damaged = true;
        if (next && HasFirstLineShape(*next)) {
            std::optional<std::string> after = lines.Next();
            if (after && HasCountersShape(*after)) {
                add(*line, "");
                add(*next, *after);
                contents.Damaged = true;
                continue;
            }
            lines.PutBack(std::move(after));
        }
        if (!next || !HasCountersShape(*next)) contents.Damaged = true;
        add(*line, next ? *next : std::string());
    }
    if (ReadWasCut(stream)) contents.Damaged = true;
    return contents;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string UnreadableName(const std::string& path, int number) {
    std::string name = path + ".unreadable";
    if (number > 1) name += "-" + std::to_string(number);
    return name;
}

}  // namespace

bool ReadScoreContents(const std::string& path, ScoreFileContents& contents) {
    // Regular files only: a folder, a FIFO or a device is refused at once.
    const Stream stream = OpenForReading(path);
    if (!stream) return false;
    SetReadBudget(stream, MaxScoreFileBytes, MaxScoreLineLength);
    contents = ReadRecords(stream);
    // A read that failed part of the way looks like the end of the file: the
    // records after it would be lost by the next save.
    const bool complete = StreamGood(stream);
    CloseStream(stream);
    return complete;
}

bool ReadScoreFile(const std::string& path) {
    ScoreFileContents contents;
    if (!ReadScoreContents(path, contents)) return false;
    if (contents.Damaged) {
        WriteLog("\t" + path + " is damaged; the original is kept aside at the next save");
    }
    if (!contents.Records.empty()) Services.ScoreStore.LastName = contents.Records.front().Name;
    Services.ScoreStore.ScoreList = std::move(contents.Records);
    SortScores();
    Services.ScoreStore.FileRecords = Services.ScoreStore.ScoreList;
    return true;
}

std::string MoveUnreadableAside(const std::string& path) {
    constexpr int Attempts = 100;
    for (int number = 1; number <= Attempts; ++number) {
        const std::string aside = UnreadableName(path, number);
        if (PathKind(aside) != PathAbsent) continue;
        if (!RenameFile(path, aside)) break;
        // The log names the whole path; the notice, short on screen, the file.
        WriteLog("\t" + path + " could not be read, moved to " + aside);
        AddNotice(BaseName(path) + " could not be read, kept as " + BaseName(aside), 1);
        return aside;
    }
    Services.ScoreStore.SaveRefused = true;
    WriteLog("\t" + path + " could not be read or moved aside: scores will not be saved");
    AddNotice(BaseName(path) + " could not be read: scores will not be saved", 1);
    return "";
}

void LoadScores() {
    if (Services.ScoreStore.Loaded) return;
    // Once per run, whether or not the file is there: later calls come after a
    // graphics change, when the list may hold games the file does not have yet.
    Services.ScoreStore.Loaded = true;
    const std::string path = PlayerGameFile(ScoreFileName);
    if (PathKind(path) == PathAbsent) return;
    if (!ReadScoreFile(path)) MoveUnreadableAside(path);
}

void KeepEndedGame(const Scores& record) {
    Services.ScoreStore.EndedGame = record;
}

void ForgetEndedGame() {
    Services.ScoreStore.EndedGame.reset();
}

void RecordEndedGame() {
    if (!Services.ScoreStore.EndedGame) return;
    Scores record = *Services.ScoreStore.EndedGame;
    Services.ScoreStore.EndedGame.reset();
    // What the name entry holds so far, or the name offered when it has not begun.
    record.Name = Services.ScoreStore.LastName;
    record.Timestamp = MakeTimestamp("");
    AddScore(record);
}

bool WriteScoreFile(const std::string& path) {
    SortScores();
    const bool written = WriteFileSafely(path, [](const Stream& stream) {
        for (const Scores& record : Services.ScoreStore.ScoreList) {
            WriteLine(stream, ScoreFirstLine(record));
            WriteLine(stream, ScoreSecondLine(record));
        }
    });
    if (written) Services.ScoreStore.FileRecords = Services.ScoreStore.ScoreList;
    return written;
}

namespace {

std::string RecordKey(const Scores& record) {
    return ScoreFirstLine(record) + "\n" + ScoreSecondLine(record);
}

}  // namespace

std::vector<Scores> MergeScores(const std::vector<Scores>& base, const std::vector<Scores>& ours,
                                const std::vector<Scores>& theirs) {
    // What this run changed since the file was read or written: games added
    // (positive) and games the table trimmed (negative), counted per record.
    std::map<std::string, int> change;
    for (const Scores& record : ours) change[RecordKey(record)]++;
    for (const Scores& record : base) change[RecordKey(record)]--;
    std::vector<Scores> merged;
    for (const Scores& record : theirs) {
        auto found = change.find(RecordKey(record));
        if (found != change.end() && found->second < 0) {
            found->second++;
            continue;
        }
        merged.push_back(record);
    }
    for (const Scores& record : ours) {
        auto found = change.find(RecordKey(record));
        if (found != change.end() && found->second > 0) {
            found->second--;
            merged.push_back(record);
        }
    }
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Scores& a, const Scores& b) { return a.Timestamp > b.Timestamp; });
    return merged;
}

bool SaveScores() {
    if (Services.ScoreStore.SaveRefused) {
        WriteLog("\tscores.dat was not saved: the file there could not be read");
        return false;
    }
    const std::string path = PlayerGameFile(ScoreFileName);
    // Another copy of the program may have saved since this one read the file:
    // under the lock, read it again and add this run's changes to what it holds.
    PlayerFilesLock lock;
    if (lock.Held()) RemoveLeftoverSaves(path);
    if (PathKind(path) != PathAbsent) {
        ScoreFileContents onDisk;
        if (!ReadScoreContents(path, onDisk)) {
            if (MoveUnreadableAside(path).empty()) return false;
        } else {
            if (onDisk.Damaged) {
                // The save would replace the damaged file with what could be read of it.
                const std::string aside = KeepAside(path, ".damaged");
                if (aside.empty()) {
                    WriteLog("\t" + path + " is damaged and could not be kept aside: not saved");
                    AddNotice(BaseName(path) + " is damaged: scores not saved", 1);
                    return false;
                }
                WriteLog("\t" + path + " was damaged; the original is kept as " + aside);
                AddNotice(BaseName(path) + " was damaged, kept as " + BaseName(aside), 1);
            }
            Services.ScoreStore.ScoreList = MergeScores(
                Services.ScoreStore.FileRecords, Services.ScoreStore.ScoreList, onDisk.Records);
        }
    }
    return WriteScoreFile(path);
}

void ResetScoreStore() {
    Services.ScoreStore = ScoreStoreState{};
}
