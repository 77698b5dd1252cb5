// The record of one finished game, the list of all of them (newest first),
// the last player name, and the file scores.dat that keeps them between runs.
#pragma once

#include <array>
#include <cstdint>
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
};
extern ScoreStoreState ScoreStore;
inline std::vector<Scores>& ScoreList = ScoreStore.ScoreList;
inline std::string& LastName = ScoreStore.LastName;

constexpr const char* ScoreFileName = "scores.dat";

// Newest first; records with equal timestamps keep their order.
void SortScores();
// Appends a record and sorts the list.
void AddScore(const Scores& record);
// The two lines a record is stored as.
std::string ScoreFirstLine(const Scores& record);
std::string ScoreSecondLine(const Scores& record);
// A record from its two stored lines (the first must contain "|").
Scores ParseScoreLines(const std::string& first, const std::string& second);
// Reads scores.dat from the player's game folder the first time it is called in a
// run (or after ResetScoreStore); later calls change nothing.
void LoadScores();
// Reads the file at path into ScoreList now (the first record read sets
// LastName). False when the file is absent or cannot be opened.
bool ReadScoreFile(const std::string& path);
// Writes every record, newest first, safely to path. False on failure (the
// old file then stays).
bool WriteScoreFile(const std::string& path);
// SaveScores writes scores.dat in the player's game folder.
bool SaveScores();
// Back to the start of a run: empty list, empty LastName, file not yet read.
void ResetScoreStore();
