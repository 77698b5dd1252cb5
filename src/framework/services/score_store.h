// SPDX-License-Identifier: Zlib
// The record of one finished game, the list of all of them (newest first),
// the last player name, and the file scores.dat that keeps them between runs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/services_context.h"

constexpr const char* ScoreFileName = "scores.dat";
// Separators in a record's first line (at least; more when the name holds
// "|") and in its counters line.
constexpr int FirstLineSeparators = 7;
constexpr int CountersSeparators = 29;

// Budgets of the reader (memory: about 200 bytes a record plus its name). A
// file this program writes holds a few hundred records of under 300 bytes;
// anything beyond a budget is not read, and the file counts as damaged.
constexpr int64_t MaxScoreFileBytes = int64_t(4) << 20;
constexpr int MaxScoreLineLength = 4096;
constexpr size_t MaxScoreRecords = 20000;

// What a read of scores.dat found: the records, and whether anything in the
// file was passed over, cut or read other than as written (then the file is
// kept aside before a save replaces it).
struct ScoreFileContents {
    std::vector<Scores> Records;  // in file order
    bool Damaged = false;
};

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
// Reads the file at path as it is now, leaving the list alone. False when it
// is absent, not a regular file, or cannot be read to its end.
bool ReadScoreContents(const std::string& path, ScoreFileContents& contents);
// The records a save writes when the file holds `theirs` (perhaps saved by
// another copy of the program), this run last saw `base` there and holds
// `ours`: theirs, less the records this run removed, plus the records it
// added. Newest first.
std::vector<Scores> MergeScores(const std::vector<Scores>& base, const std::vector<Scores>& ours,
                                const std::vector<Scores>& theirs);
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
// SaveScores writes scores.dat in the player's game folder, under the lock on
// the player's files: it reads the file again and merges (MergeScores), so a
// game saved meanwhile by another copy of the program is kept; a damaged file
// is kept aside first. False, the file untouched, when an unreadable one is
// still there or a damaged one cannot be kept.
bool SaveScores();
// Back to the start of a run: empty list, empty LastName, file not yet read.
void ResetScoreStore();
