// SPDX-License-Identifier: Zlib
// Everything the framework's services keep for the whole run, in one context:
// the display as the graphics mode set it up, the shared resources, the badge
// table, the score list, the sound channels and the music sequencer. Code
// reaches it as Services.Graphics, Services.Audio, ...; a fresh
// ServicesContext is the state a started program has before start-up fills
// the badge table (ResetFrameworkState does both).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/difficulty.h"
#include "framework/base/song_file.h"
#include "framework/services/graphics_mode_state.h"
#include "platform/graphics.h"
#include "platform/system.h"

// The shared resources, which common_resources.cpp loads.
struct CommonResourceSet {
    std::vector<platform::Font> Fonts = std::vector<platform::Font>(20);  // index: FontRole
    platform::Image Icons;
    platform::Image IconsSharp;
    platform::Image Logo;
    platform::Image CommunityLogo;
    platform::Sound BadgeSound;
    platform::Image BadgesImage;
};

// The game's badges as it defines them (badges.h).
constexpr int BadgeTableSize = 17;  // entries 1 to BadgeLimit() used

struct BadgeDefinition {
    int counter = 0;     // index into the game's counters
    int threshold = 0;   // the counter value that earns it
    bool orMore = true;  // true: counter >= threshold; false: counter > threshold
};

struct BadgeTableState {
    std::array<std::string, BadgeTableSize> BadgeNames{};
    std::array<std::string, BadgeTableSize> BadgeTexts{};
    std::array<BadgeDefinition, BadgeTableSize> Rules{};
    int BadgeCount = 0;  // how many the high score table draws; BadgeLimit() once filled
};

// One finished game's record, and the list of them with scores.dat
// (score_store.h).
struct Scores {
    int64_t Score = 0;
    int64_t Timestamp = 0;  // seconds on the 31-day-month calendar (MakeTimestamp)
    int32_t Badges = 0;     // bit n - 1 for badge n
    std::string Name;
    std::array<int32_t, 31> Best{};  // the game's counters, 1-30
    int32_t Level = 0;
    Difficulty GameMode = EasyDifficulty;  // any number a file holds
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
    // The records as this run last read them from scores.dat or wrote them
    // there: what the next save compares the list with to know which games
    // this run added or trimmed.
    std::vector<Scores> FileRecords;
};

// The channel table and the numbered effects (sound_effects.h).
constexpr int ChannelSlots = 260;
constexpr int EffectSlots = 201;
constexpr int FirstPoolSlot = 20;
constexpr int LastPoolSlot = 255;
constexpr int JingleSlot = 256;

struct SoundTable {
    std::vector<platform::Channel> Channels = std::vector<platform::Channel>(ChannelSlots);
    std::vector<platform::Sound> Effects = std::vector<platform::Sound>(EffectSlots);
    int EffectCursor = FirstPoolSlot;
};

// The music sequencer's tracks and song (music_sequencer.h).
constexpr int MusicTracks = 5;
constexpr int MusicSampleSlots = 50;
constexpr int StepsPerBar = 64;
constexpr int MusicMuteEntries = 20;
constexpr int MaxDrumSamples = 8;
constexpr int MaxInstrumentVariants = 9;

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

struct ServicesContext {
    GraphicsModeState Graphics;
    CommonResourceSet Resources;
    BadgeTableState BadgeTable;
    ScoreStoreState ScoreStore;
    SoundTable Audio;
    MusicState Music;
};
extern ServicesContext Services;
