// SPDX-License-Identifier: Zlib
// Reading song files into their five fragment lists, and the note table.
#include "framework/base/song_file.h"

#include "platform/system.h"

namespace {

struct NoteEntry {
    char character;
    double ratio;
};

// Three chromatic octaves laid out on a computer keyboard: the lower row, the
// upper row, then the keys to the right of it. "z" stands on the table but is silent.
constexpr NoteEntry NoteTable[] = {
    {'z', 0.0},   {'s', 0.5295}, {'x', 0.561},  {'d', 0.5945}, {'c', 0.63},  {'v', 0.6675},
    {'g', 0.707}, {'b', 0.749},  {'h', 0.7935}, {'n', 0.841},  {'j', 0.891}, {'m', 0.944},
    {'q', 1.0},   {'2', 1.059},  {'w', 1.122},  {'3', 1.189},  {'e', 1.26},  {'r', 1.335},
    {'5', 1.414}, {'t', 1.498},  {'6', 1.587},  {'y', 1.682},  {'7', 1.782}, {'u', 1.888},
    {'i', 2.0},   {'9', 2.118},  {'o', 2.244},  {'0', 2.378},  {'p', 2.52},  {'[', 2.67},
    {'=', 2.828}, {']', 2.996},
};

const char* const SectionHeaders[SongSections] = {"[DRUMS", "[CHORDS", "[BASS", "[MELODY",
                                                  "[ACCOMPANY"};

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string WithoutChar(const std::string& text, char removed) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != removed) {
            out += c;
        }
    }
    return out;
}

}  // namespace

int SongHeaderSection(const std::string& upperLineWithoutBrackets) {
    for (int s = 0; s < SongSections; s++) {
        if (upperLineWithoutBrackets == SectionHeaders[s]) {
            return s;
        }
    }
    return -1;
}

void ReadSongLine(SongData& song, int& current, const std::string& line) {
    std::string trimmed = platform::TrimText(line);
    if (trimmed.empty()) {
        return;
    }
    std::string upper = platform::UpperText(trimmed);
    if (trimmed[0] == '[') {
        int section = SongHeaderSection(WithoutChar(upper, ']'));
        if (section >= 0) {
            current = section;
        }
        return;
    }
    if (current < 0 || current >= SongSections) {
        return;
    }
    if (upper.rfind("STRETCH", 0) == 0) {
        // Each test that matches overrides the one before, so the last listed wins.
        int& mode = song.stretch[current];
        if (EndsWith(upper, "FALSE")) {
            mode = StretchMode::Never;
        }
        if (EndsWith(upper, "RANDOM")) {
            mode = StretchMode::Random;
        }
        if (EndsWith(upper, "RANDOM+")) {
            mode = StretchMode::RandomPlus;
        }
        if (EndsWith(upper, "DOUBLE")) {
            mode = StretchMode::Twice;
        }
        return;
    }
    if (trimmed[0] == '"') {
        song.counts[current]++;
        if (song.counts[current] <= MaxStoredFragments) {
            song.fragments[current].push_back(WithoutChar(trimmed, '"'));
        }
    }
}

bool ReadSongFile(SongData& song, const std::string& path) {
    song = SongData{};
    if (platform::PathKind(path) == 0) {
        return false;
    }
    platform::Stream in = platform::OpenForReading(path);
    if (!in) {
        return false;
    }
    // Budgets: the stored fragments can never take more than the file's
    // first 4 MiB; a song is a few kilobytes of text.
    platform::SetReadBudget(in, MaxSongFileBytes, MaxSongLineLength);
    int current = -1;
    while (!platform::Eof(in)) {
        ReadSongLine(song, current, platform::ReadLine(in));
    }
    platform::CloseStream(in);
    return true;
}

std::string SongFragment(const SongData& song, int section, int number) {
    if (section < 0 || section >= SongSections || number < 1) {
        return "";
    }
    const std::vector<std::string>& stored = song.fragments[section];
    if (static_cast<size_t>(number) > stored.size()) {
        return "";
    }
    return stored[static_cast<size_t>(number) - 1];
}

double NoteValue(int character) {
    if (character >= 'A' && character <= 'Z') {
        character += 'a' - 'A';
    }
    for (const NoteEntry& entry : NoteTable) {
        if (entry.character == character) {
            return entry.ratio;
        }
    }
    return 0.0;
}

double NoteValue(const std::string& character) {
    return character.empty() ? 0.0 : NoteValue(static_cast<unsigned char>(character[0]));
}
