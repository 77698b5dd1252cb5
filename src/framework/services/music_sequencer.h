// SPDX-License-Identifier: Zlib
// The sample-based music sequencer: five tracks (two drum kits, bass, melody,
// accompaniment) on music slots 0-4, playing fragments of a song file picked
// afresh, reproducibly from the song's seed, at the start of every chord
// progression. Idle in this game: nothing calls LoadSong.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/base/song_file.h"
#include "framework/services/services_context.h"
#include "platform/system.h"

// Salts that keep the fragment draws of the tracks apart.
constexpr int DrumsOneSalt = 3;
constexpr int DrumsTwoSalt = 7;
constexpr int ChordsSalt = 13;
constexpr int BassSalt = 13;
constexpr int MelodySalt = 19;
constexpr int AccompanySalt = 29;

// Loads the two drum kits and the instrument variants from music/ in the game folder.
void LoadMusicSamples();
// Reads music/<name>.ini and starts playing it. A seed of -1 takes the clock's
// reading; a step lasts beatTime / 2 milliseconds. A missing file only empties
// the song and leaves the playing state as it was.
void LoadSong(const std::string& name, int seed, int beatTime);
// Draws fragment text of a section, reseeded from the song's seed, the bar,
// the calls and the salt; stretched by the section's mode except for chords.
std::string PickFragment(int section, int salt);
// Puts a space after every character.
std::string StretchFragment(const std::string& fragment);
// Moves to the next bar, starting a new progression when the chords have run
// out, and fills the grid for the bar.
void NextBar();
// Once per frame, after the frame pacing: plays one step when it is due.
void MusicTick();
void StopMusic();
// The pan magnitude of the drum, bass and accompaniment tracks.
void SetMusicPan(double p);
// 2 in the last 8 steps of a progression, 1 in the 8 before those, else 0.
int ProgressionPhase(int step, int bar, int chordLength);
