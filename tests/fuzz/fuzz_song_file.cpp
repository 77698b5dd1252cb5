// SPDX-License-Identifier: Zlib
// Song files: every stored fragment is reachable and within the section's
// bound, and every character of it has a note value.
#include <cmath>

#include "framework/base/song_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Backend();
    SongData song;
    FUZZ_CHECK(ReadSongFile(song, fuzz::AsFile("song.ini", data, size)));
    for (int section = 0; section < SongSections; ++section) {
        FUZZ_CHECK(song.fragments[size_t(section)].size() <= size_t(MaxStoredFragments));
        FUZZ_CHECK(song.counts[size_t(section)] >= 0);
        for (int n = 1; n <= int(song.fragments[size_t(section)].size()); ++n)
            for (char c : SongFragment(song, section, n)) FUZZ_CHECK(std::isfinite(NoteValue(c)));
    }
    return 0;
}
