// SPDX-License-Identifier: Zlib
// Song files for the music sequencer: five sections of fragments (one
// character a step) with a stretch mode each, and the note table that turns a
// fragment character into a playback-rate ratio.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Section numbers, in the order the sequencer and the file name them.
namespace SongSection {
constexpr int DRUMS = 0;
constexpr int CHORDS = 1;
constexpr int BASS = 2;
constexpr int MELODY = 3;
constexpr int ACCOMPANY = 4;
}  // namespace SongSection

constexpr int SongSections = 5;
// Fragments beyond this number in one section are counted but never stored.
constexpr int MaxStoredFragments = 998;
// What the reader reads of a song file: bytes in all, characters of a line.
constexpr int64_t MaxSongFileBytes = int64_t(4) << 20;
constexpr int MaxSongLineLength = 16384;

// Stretch modes: how often a picked fragment gets a space after every character.
namespace StretchMode {
constexpr int Once = -1;  // the default
constexpr int Never = 0;
constexpr int Random = 1;      // once or not at all
constexpr int RandomPlus = 2;  // not at all, once or twice
constexpr int Twice = -2;
}  // namespace StretchMode

struct SongData {
    // Stored fragments of each section; fragment number n is fragments[s][n - 1].
    std::array<std::vector<std::string>, SongSections> fragments;
    // Fragments counted in the file, stored or not.
    std::array<int, SongSections> counts{};
    std::array<int, SongSections> stretch{StretchMode::Once, StretchMode::Once, StretchMode::Once,
                                          StretchMode::Once, StretchMode::Once};
};

// The section a header line names (0-4), or -1 when it names none.
int SongHeaderSection(const std::string& upperLineWithoutBrackets);
// Applies one raw line of a song file; `current` is the current section, -1 for none.
void ReadSongLine(SongData& song, int& current, const std::string& line);
// Empties the song, then reads the file at path. False (song left empty) when
// the file is absent or cannot be opened.
bool ReadSongFile(SongData& song, const std::string& path);
// Fragment number n (1-based) of a section; empty when it was never stored.
std::string SongFragment(const SongData& song, int section, int number);

// The playback ratio of a fragment character (case ignored); 0.0 for no note.
double NoteValue(int character);
double NoteValue(const std::string& character);  // its first character; 0.0 when empty
