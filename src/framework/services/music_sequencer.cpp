// SPDX-License-Identifier: Zlib
// The music sequencer: the sample table, song loading, the fragment draws of
// each progression, the per-bar grid and the per-frame step that plays it.
#include "framework/services/music_sequencer.h"

#include "framework/base/framework_helpers.h"
#include "framework/base/paths.h"
#include "framework/base/setup_file.h"
#include "framework/services/sound_effects.h"

MusicState Music;

namespace {

constexpr int MelodyTrack = 3;
constexpr int AccompanyTrack = 4;
const char* const InstrumentNames[3] = {"bass", "lead", "accompany"};

double AccompanyVolume() {
    return MasterProduct(Setup.Settings[Setting::MusicVolume]) / 20000.0;
}

// The drum tracks restart their fragment every bar; the others run on across
// the bars of a progression. An empty fragment is silence.
void FillGrid() {
    for (int t = 0; t < MusicTracks; t++) {
        const std::string& fragment = Music.fragments[t];
        std::array<double, StepsPerBar>& row = Music.grid[t];
        row.fill(0.0);
        if (fragment.empty()) {
            continue;
        }
        const int64_t length = static_cast<int64_t>(fragment.size());
        for (int i = 0; i < StepsPerBar; i++) {
            if (t < 2) {
                char c = fragment[static_cast<size_t>(i % length)];
                row[i] = (c >= '0' && c <= '9') ? c - '0' : 0;
            } else {
                int64_t position = (static_cast<int64_t>(Music.bar) - 1) * StepsPerBar + i;
                char c = fragment[static_cast<size_t>(
                    platform::Wrap(static_cast<int>(position % length), static_cast<int>(length)))];
                row[i] = c == ' ' ? 0.0 : NoteValue(static_cast<unsigned char>(c));
            }
        }
    }
}

// One note on the track's own slot, cutting the one before. A sample that
// failed to load plays nothing and leaves the slot alone.
void PlayNote(int track, int sampleSlot, double rate) {
    if (sampleSlot < 0 || sampleSlot >= MusicSampleSlots || !Music.samples[sampleSlot]) {
        return;
    }
    platform::Channel& channel = Audio.Channels[track];
    if (channel && platform::ChannelIsPlaying(channel)) {
        platform::ChannelStop(channel);
    }
    if (track >= 2 && !(rate > 0.0)) {
        // A chord outside the note table gives rate 0: the note cannot sound, so
        // the quarter bar is silent rather than a voice frozen on its first sample.
        return;
    }
    channel = platform::AllocChannel();
    platform::Channel cued = platform::ChannelCue(Music.samples[sampleSlot], channel);
    if (cued) {
        channel = cued;
    }
    if (!channel) {
        return;
    }
    if (track != MelodyTrack) {
        bool right = track == 0 || track == AccompanyTrack;
        platform::ChannelSetPan(channel, right ? Music.pan : -Music.pan);
    }
    if (track >= 2) {
        platform::ChannelSetRate(channel, rate);
    }
    platform::ChannelSetVolume(channel,
                               track == AccompanyTrack ? AccompanyVolume() : MusicVolume());
    platform::ChannelStart(channel);
    Music.notesStarted[track]++;
    Music.lastSample[track] = sampleSlot;
    Music.lastRate[track] = track >= 2 ? rate : 1.0;
}

}  // namespace

void LoadMusicSamples() {
    for (int n = 1; n <= MaxDrumSamples; n++) {
        std::string number = platform::IntToText(n);
        Music.samples[n] = platform::LoadSound(GameDataFile("music/d1-" + number + ".wav"), 0);
        Music.samples[n + 10] = platform::LoadSound(GameDataFile("music/d2-" + number + ".wav"), 0);
    }
    for (int k = 0; k < 3; k++) {
        Music.variantCount[k] = 0;
        for (int n = 1; n <= MaxInstrumentVariants; n++) {
            std::string path = GameDataFile(std::string("music/") + InstrumentNames[k] +
                                            platform::IntToText(n) + ".wav");
            platform::Sound& slot = Music.samples[20 + 10 * k + n];
            slot = nullptr;
            if (platform::PathKind(path) != 0) {
                slot = platform::LoadSound(path, 0);
                Music.variantCount[k] = n;
            }
        }
    }
}

void LoadSong(const std::string& name, int seed, int beatTime) {
    if (!ReadSongFile(Music.song, GameDataFile("music/" + name + ".ini"))) {
        return;
    }
    int64_t songSeed = seed;
    platform::SeedRandom(songSeed * 1024);
    if (seed == -1) {
        songSeed = platform::ClockMillis();
        platform::SeedRandom(songSeed * 1024);
    }
    Music.seed = songSeed;
    Music.pan = 0.3;
    Music.chords.clear();
    Music.step = -1;
    Music.bar = -1;
    Music.calls = -1;
    Music.nextTime = platform::ClockMillis();
    Music.stepTime = beatTime / 2;
    for (int i = 0; i < MusicMuteEntries; i++) {
        Music.nextMute[i] = platform::RandomInt(0, 1);
    }
    NextBar();
    Music.nextTime = ClockAfter(platform::ClockMillis(), 250);
    Music.playing = true;
}

std::string StretchFragment(const std::string& fragment) {
    std::string out;
    out.reserve(fragment.size() * 2);
    for (char c : fragment) {
        out += c;
        out += ' ';
    }
    return out;
}

std::string PickFragment(int section, int salt) {
    platform::SeedRandom(Music.seed * 1024 + Music.bar + Music.calls + salt);
    const int64_t discarded = static_cast<int64_t>(Music.calls) * 4 + salt;
    for (int64_t k = 0; k < discarded; k++) {
        platform::RandomInt(0, 1000);
    }
    // The count may run past what was stored; such a number reads as an empty fragment.
    int number = platform::RandomInt(1, Music.song.counts[section]);
    std::string fragment = SongFragment(Music.song, section, number);
    if (section == SongSection::CHORDS) {
        return fragment;
    }
    int r = platform::RandomInt(0, 2);
    int mode = Music.song.stretch[section];
    if ((mode > 0 && r > 0) || mode < 0) {
        fragment = StretchFragment(fragment);
    }
    if ((mode == StretchMode::RandomPlus && r == 2) || mode == StretchMode::Twice) {
        fragment = StretchFragment(fragment);
    }
    return fragment;
}

void NextBar() {
    platform::SeedRandom(Music.seed * 1024 + Music.bar + Music.calls);
    Music.calls++;
    Music.bar++;
    if (Music.chords.empty() || Music.bar > static_cast<int>(Music.chords.size() / 4)) {
        for (int k = 0; k < 3; k++) {
            Music.variant[k] = platform::RandomInt(1, Music.variantCount[k]);
        }
        Music.bar = 1;
        Music.chords = PickFragment(SongSection::CHORDS, ChordsSalt);
        for (int i = 0; i < MusicMuteEntries; i++) {
            Music.mute[i] = Music.nextMute[i];
            Music.nextMute[i] = platform::RandomInt(0, 1);
            Music.fill[i] = platform::RandomInt(1, 2);
        }
        if (Music.mute[0] != 0 && Music.mute[1] != 0) {
            Music.mute[platform::RandomInt(0, 1)] = 0;
        }
        if (Music.mute[2] != 0 && Music.mute[3] != 0 && Music.mute[4] != 0) {
            Music.mute[platform::RandomInt(2, 4)] = 0;
        }
        Music.fragments[0] = PickFragment(SongSection::DRUMS, DrumsOneSalt);
        Music.fragments[1] = PickFragment(SongSection::DRUMS, DrumsTwoSalt);
        Music.fragments[2] = PickFragment(SongSection::BASS, BassSalt);
        Music.fragments[3] = PickFragment(SongSection::MELODY, MelodySalt);
        Music.fragments[4] = PickFragment(SongSection::ACCOMPANY, AccompanySalt);
    }
    FillGrid();
}

int ProgressionPhase(int step, int bar, int chordLength) {
    if (step / 8 + (bar - 1) * 8 >= 2 * chordLength - 1) {
        return 2;
    }
    if (step / 16 + (bar - 1) * 4 >= chordLength - 1) {
        return 1;
    }
    return 0;
}

void MusicTick() {
    if (!Music.playing || ClockDifference(platform::ClockMillis(), Music.nextTime) <= 0) {
        return;
    }
    // One step per call: slow frames slow the music rather than skip notes.
    Music.nextTime = ClockAfter(Music.nextTime, Music.stepTime);
    Music.step++;
    if (Music.step >= StepsPerBar || Music.step < 0) {
        Music.step = 0;
        NextBar();
    }
    const int chordLength = static_cast<int>(Music.chords.size());
    const int phase = ProgressionPhase(Music.step, Music.bar, chordLength);
    const int64_t chordIndex = Music.step / 16 + (static_cast<int64_t>(Music.bar) - 1) * 4;
    const double chord =
        chordIndex >= 0 && chordIndex < chordLength
            ? NoteValue(static_cast<unsigned char>(Music.chords[static_cast<size_t>(chordIndex)]))
            : 0.0;

    for (int t = 0; t < MusicTracks; t++) {
        // A muted track due back next progression comes in early: fill 1 for the
        // last 16 steps, fill 2 for the last 8.
        bool sounds = Music.mute[t] == 0 || (Music.nextMute[t] == 0 &&
                                             (phase == 2 || (phase == 1 && Music.fill[t] == 1)));
        if (!sounds) {
            continue;
        }
        double value = Music.grid[t][Music.step];
        if (t < 2) {
            int drum = static_cast<int>(value);
            if (drum >= 1 && drum <= MaxDrumSamples) {
                PlayNote(t, drum + 10 * t, 1.0);
            }
        } else if (value != 0.0) {
            PlayNote(t, Music.variant[t - 2] + 10 * t, value * chord);
        }
    }
}

void StopMusic() {
    Music.playing = false;
}

void SetMusicPan(double p) {
    Music.pan = p;
}
