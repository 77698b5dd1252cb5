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
#include "platform/system.h"

constexpr int MusicTracks = 5;
constexpr int MusicSampleSlots = 50;
constexpr int StepsPerBar = 64;
constexpr int MusicMuteEntries = 20;
constexpr int MaxDrumSamples = 8;
constexpr int MaxInstrumentVariants = 9;

// Salts that keep the fragment draws of the tracks apart.
constexpr int DrumsOneSalt = 3;
constexpr int DrumsTwoSalt = 7;
constexpr int ChordsSalt = 13;
constexpr int BassSalt = 13;
constexpr int MelodySalt = 19;
constexpr int AccompanySalt = 29;

struct MusicState {
    // Slots 1-8 drum kit 1, 11-18 kit 2, 21-29 bass, 31-39 lead, 41-49 accompaniment variants.
    std::array<platform::Sound, MusicSampleSlots> samples;
    // Variants found for bass, lead and accompaniment.
    std::array<int, 3> variantCount{};
    SongData song;

    bool playing = false;
    int32_t nextTime = 0;  // ClockMillis of the next step
    int stepTime = 0;      // milliseconds per step
    int step = -1;         // 0-63 within the bar
    int bar = -1;          // from 1 within the progression
    int calls = -1;        // NextBar calls so far, less one
    int64_t seed = 0;
    double pan = 0.3;

    std::string chords;
    std::array<std::string, MusicTracks> fragments;  // after stretching
    // Per track and step of this bar: drum sample numbers, or note ratios; 0 plays nothing.
    std::array<std::array<double, StepsPerBar>, MusicTracks> grid{};
    std::array<int, MusicMuteEntries> mute{};
    std::array<int, MusicMuteEntries> nextMute{};
    std::array<int, MusicMuteEntries> fill{};
    std::array<int, 3> variant{};  // bass, lead, accompaniment

    // What each track sounded: notes started, and the sample slot and rate of the last one.
    std::array<int64_t, MusicTracks> notesStarted{};
    std::array<int, MusicTracks> lastSample{};
    std::array<double, MusicTracks> lastRate{};
};
extern MusicState Music;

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
