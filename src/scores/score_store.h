// SPDX-License-Identifier: Zlib
// The record of one finished game, the list of all of them (newest first),
// the last player name, and the file scores.dat that keeps them between runs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Scores {
    int64_t Score = 0;
    int64_t Timestamp = 0;  // seconds on the 31-day-month calendar (MakeTimestamp)
    int32_t Badges = 0;     // bit n - 1 for badge n
    std::string Name;
    std::array<int32_t, 31> Best{};  // the game's counters, 1-30
    int32_t Level = 0;
    int32_t GameMode = 0;  // 0 Easy, 1 Medium, 2 Hard
    int32_t GameFlags = 0;
    int32_t Quit = 0;  // 1 when abandoned from the pause menu

    // Low 32 bits of other.Timestamp - Timestamp: below 0 when this record is
    // newer. Sorting uses the full 64-bit timestamps instead, which agree with
    // this wherever it is meaningful and stay a proper order for any values.
    int32_t Compare(const Scores& other) const;
};

struct ScoreStoreState {
    std::vector<Scores> ScoreList;  // newest first
    std::string LastName;           // the name offered by the next name entry
    // scores.dat is read once per run: reloading the resources after a
    // graphics change must not replace games played since start-up.
    bool Loaded = false;
    // A game that has ended (lost, or quit from the pause menu) whose record the
    // name entry has not made yet: the program may close before it does.
    std::optional<Scores> EndedGame;
    // scores.dat could not be read and could not be moved aside either: it is
    // never written over in this run.
    bool SaveRefused = false;
};
extern ScoreStoreState ScoreStore;

constexpr const char* ScoreFileName = "scores.dat";
// Separators in a record's first line (at least; more when the name holds
// "|") and in its counters line.
constexpr int FirstLineSeparators = 7;
constexpr int CountersSeparators = 29;

// Newest first; records with equal timestamps keep their order.
void SortScores();
// Appends a record and sorts the list.
void AddScore(const Scores& record);
// The two lines a record is stored as.
std::string ScoreFirstLine(const Scores& record);
std::string ScoreSecondLine(const Scores& record);
// A record from its two stored lines (the first must contain "|"). The fields
// after the name are taken from the right, so a name holding "|" survives.
Scores ParseScoreLines(const std::string& first, const std::string& second);
// Reads scores.dat from the player's game folder the first time it is called in a
// run (or after ResetScoreStore); later calls change nothing. A file that is
// there but cannot be read is moved aside (see MoveUnreadableAside) and the
// list starts empty.
void LoadScores();
// Reads the file at path into ScoreList now (the first record read sets
// LastName). False, with the list unchanged, when the file is absent or
// cannot be opened or read to its end.
bool ReadScoreFile(const std::string& path);
// Renames an unreadable score file to path + ".unreadable" (or the first free
// "-2", "-3", ... after it), with a notice and a log line; when that fails,
// saving is refused for the rest of the run. The name it was moved to, or "".
std::string MoveUnreadableAside(const std::string& path);
// The game's record from the moment the game has ended until its name entry
// is done; RecordEndedGame adds it (named LastName, stamped now) to the list,
// for the closing screen when the program ends before the name entry did.
void KeepEndedGame(const Scores& record);
void ForgetEndedGame();
void RecordEndedGame();
// Writes every record, newest first, safely to path. False on failure (the
// old file then stays).
bool WriteScoreFile(const std::string& path);
// SaveScores writes scores.dat in the player's game folder, unless an
// unreadable one is still there (false then, the file untouched).
bool SaveScores();
// Back to the start of a run: empty list, empty LastName, file not yet read.
void ResetScoreStore();
