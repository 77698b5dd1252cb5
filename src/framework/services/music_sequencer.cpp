// SPDX-License-Identifier: Zlib
// The music sequencer: the sample table, song loading, the fragment draws of
// each progression, the per-bar grid and the per-frame step that plays it.
#include "framework/services/music_sequencer.h"

#include "framework/base/framework_helpers.h"
#include "framework/base/paths.h"
#include "framework/base/setup_file.h"
#include "framework/services/sound_effects.h"

namespace {

// Tracks 0 and 1 are the drum kits, 2 is bass, 3 is melody and 4 is accompaniment. A track's
// number is also its channel index, and ten times it is the base of its sample slots.
constexpr int MelodyTrack = 3;
constexpr int AccompanyTrack = 4;
// Indexed by track minus 2. File names are these plus a variant number, as in music/bass2.wav.
const char* const InstrumentNames[3] = {"bass", "lead", "accompany"};

// The accompaniment's volume comes from the music setting through MasterProduct divided by 20000,
// not from MusicVolume() like the other tracks.
double AccompanyVolume() {
    return MasterProduct(Base.Setup.Settings[Setting::MusicVolume]) / 20000.0;
}

// The drum tracks restart their fragment every bar; the others run on across
// the bars of a progression. An empty fragment is silence.
void FillGrid() {
    for (int t = 0; t < MusicTracks; t++) {
        const std::string& fragment = Services.Music.fragments[t];
        std::array<double, StepsPerBar>& row = Services.Music.grid[t];
        row.fill(0.0);
        if (fragment.empty()) {
            continue;
        }
        const int64_t length = static_cast<int64_t>(fragment.size());
        for (int i = 0; i < StepsPerBar; i++) {
            // Drum tracks read step i % length. A fragment "1 2 " plays drum 1 on steps 0, 4 and
            // 8, and drum 2 on steps 2, 6 and 10. Any character that is not a digit is a rest.
            if (t < 2) {
                char c = fragment[static_cast<size_t>(i % length)];
                row[i] = (c >= '0' && c <= '9') ? c - '0' : 0;
            } else {
                // Melodic tracks count positions across the whole progression. Step 0 of bar 2
                // reads position StepsPerBar, wrapped into the fragment, so a long phrase carries
                // on instead of restarting each bar.
                int64_t position = (static_cast<int64_t>(Services.Music.bar) - 1) * StepsPerBar + i;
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
    if (sampleSlot < 0 || sampleSlot >= MusicSampleSlots || !Services.Music.samples[sampleSlot]) {
        return;
    }
    platform::Channel& channel = Services.Audio.Channels[track];
    // A track has one voice. The previous note is stopped before the new one is checked, so a zero
    // rate still ends it.
    if (channel && platform::ChannelIsPlaying(channel)) {
        platform::ChannelStop(channel);
    }
    // Written as !(rate > 0.0) so that a NaN rate is refused too.
    if (track >= 2 && !(rate > 0.0)) {
        // A chord outside the note table gives rate 0: the note cannot sound, so
        // the quarter bar is silent rather than a voice frozen on its first sample.
        return;
    }
    channel = platform::AllocChannel();
    platform::Channel cued = platform::ChannelCue(Services.Music.samples[sampleSlot], channel);
    if (cued) {
        channel = cued;
    }
    if (!channel) {
        return;
    }
    // The melody stays centred. Tracks 0 and 4 take +pan and tracks 1 and 2 take -pan, so a pan of
    // 0.3 gives +0.3 and -0.3.
    if (track != MelodyTrack) {
        bool right = track == 0 || track == AccompanyTrack;
        platform::ChannelSetPan(channel, right ? Services.Music.pan : -Services.Music.pan);
    }
    // Drums play at their recorded rate. Melodic notes are pitched by the note value times the
    // chord value.
    if (track >= 2) {
        platform::ChannelSetRate(channel, rate);
    }
    platform::ChannelSetVolume(channel,
                               track == AccompanyTrack ? AccompanyVolume() : MusicVolume());
    platform::ChannelStart(channel);
    Services.Music.notesStarted[track]++;
    Services.Music.lastSample[track] = sampleSlot;
    Services.Music.lastRate[track] = track >= 2 ? rate : 1.0;
}

}  // namespace

void LoadMusicSamples() {
    // Kit 1 fills slots 1 to MaxDrumSamples and kit 2 the same numbers plus 10, which matches drum
    // + 10 * track in MusicTick.
    for (int n = 1; n <= MaxDrumSamples; n++) {
        std::string number = platform::IntToText(n);
        Services.Music.samples[n] =
            platform::LoadSound(GameDataFile("music/d1-" + number + ".wav"), 0);
        Services.Music.samples[n + 10] =
            platform::LoadSound(GameDataFile("music/d2-" + number + ".wav"), 0);
    }
    for (int k = 0; k < 3; k++) {
        Services.Music.variantCount[k] = 0;
        for (int n = 1; n <= MaxInstrumentVariants; n++) {
            std::string path = GameDataFile(std::string("music/") + InstrumentNames[k] +
                                            platform::IntToText(n) + ".wav");
            platform::Sound& slot = Services.Music.samples[20 + 10 * k + n];
            slot = nullptr;
            // variantCount becomes the highest number whose file exists. With bass1 and bass3
            // present it is 3, and drawing variant 2 then plays nothing.
            if (platform::PathKind(path) != platform::PathAbsent) {
                slot = platform::LoadSound(path, 0);
                Services.Music.variantCount[k] = n;
            }
        }
    }
}

void LoadSong(const std::string& name, int seed, int beatTime) {
    if (!ReadSongFile(Services.Music.song, GameDataFile("music/" + name + ".ini"))) {
        return;
    }
    // The seed that is kept is what every later fragment draw is derived from, so one seed plays
    // the same music again. A seed of -1 is replaced by the clock's reading.
    int64_t songSeed = seed;
    platform::SeedRandom(songSeed * 1024);
    if (seed == -1) {
        songSeed = platform::ClockMillis();
        platform::SeedRandom(songSeed * 1024);
    }
    Services.Music.seed = songSeed;
    Services.Music.pan = 0.3;
    Services.Music.chords.clear();
    // All three counters start at -1. NextBar raises calls to 0 and, finding no chords yet, starts
    // the first progression at bar 1. The first MusicTick then raises step to 0.
    Services.Music.step = -1;
    Services.Music.bar = -1;
    Services.Music.calls = -1;
    Services.Music.nextTime = platform::ClockMillis();
    // Integer halving: a beatTime of 500 gives 250 ms per step.
    Services.Music.stepTime = beatTime / 2;
    for (int i = 0; i < MusicMuteEntries; i++) {
        Services.Music.nextMute[i] = platform::RandomInt(0, 1);
    }
    NextBar();
    Services.Music.nextTime = ClockAfter(platform::ClockMillis(), 250);
    Services.Music.playing = true;
}

// "ab" becomes "a b ", twice as long, with each note followed by a rest, so the phrase runs at
// half speed.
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
    // Reseeding from the song seed, bar, calls and salt, then discarding calls * 4 + salt draws,
    // makes each pick depend only on those values.
    platform::SeedRandom(Services.Music.seed * 1024 + Services.Music.bar + Services.Music.calls +
                         salt);
    const int64_t discarded = static_cast<int64_t>(Services.Music.calls) * 4 + salt;
    for (int64_t k = 0; k < discarded; k++) {
        platform::RandomInt(0, 1000);
    }
    // The count may run past what was stored; such a number reads as an empty fragment.
    int number = platform::RandomInt(1, Services.Music.song.counts[section]);
    std::string fragment = SongFragment(Services.Music.song, section, number);
    // Chords are never stretched, because four chord characters make one bar.
    if (section == SongSection::CHORDS) {
        return fragment;
    }
    int r = platform::RandomInt(0, 2);
    int mode = Services.Music.song.stretch[section];
    // A single draw r in 0..2 decides both stretches. A positive mode stretches once when r is 1
    // or 2, and a negative mode always does. A second stretch follows for RandomPlus when r is 2,
    // and always for Twice.
    if ((mode > 0 && r > 0) || mode < 0) {
        fragment = StretchFragment(fragment);
    }
    if ((mode == StretchMode::RandomPlus && r == 2) || mode == StretchMode::Twice) {
        fragment = StretchFragment(fragment);
    }
    return fragment;
}

void NextBar() {
    platform::SeedRandom(Services.Music.seed * 1024 + Services.Music.bar + Services.Music.calls);
    Services.Music.calls++;
    Services.Music.bar++;
    // A progression covers chords.size() / 4 bars, so 8 chord characters make 2 bars. Past the
    // last bar, or with no chords at all, a new progression is drawn.
    if (Services.Music.chords.empty() ||
        Services.Music.bar > static_cast<int>(Services.Music.chords.size() / 4)) {
        for (int k = 0; k < 3; k++) {
            Services.Music.variant[k] = platform::RandomInt(1, Services.Music.variantCount[k]);
        }
        Services.Music.bar = 1;
        Services.Music.chords = PickFragment(SongSection::CHORDS, ChordsSalt);
        // Each track's mute is the one drawn a progression earlier. This lets MusicTick see in
        // nextMute whether a muted track comes back, and let it in early.
        for (int i = 0; i < MusicMuteEntries; i++) {
            Services.Music.mute[i] = Services.Music.nextMute[i];
            Services.Music.nextMute[i] = platform::RandomInt(0, 1);
            Services.Music.fill[i] = platform::RandomInt(1, 2);
        }
        // At least one drum kit, and at least one of bass, melody and accompaniment, sound in
        // every progression.
        if (Services.Music.mute[0] != 0 && Services.Music.mute[1] != 0) {
            Services.Music.mute[platform::RandomInt(0, 1)] = 0;
        }
        if (Services.Music.mute[2] != 0 && Services.Music.mute[3] != 0 &&
            Services.Music.mute[4] != 0) {
            Services.Music.mute[platform::RandomInt(2, 4)] = 0;
        }
        Services.Music.fragments[0] = PickFragment(SongSection::DRUMS, DrumsOneSalt);
        Services.Music.fragments[1] = PickFragment(SongSection::DRUMS, DrumsTwoSalt);
        Services.Music.fragments[2] = PickFragment(SongSection::BASS, BassSalt);
        Services.Music.fragments[3] = PickFragment(SongSection::MELODY, MelodySalt);
        Services.Music.fragments[4] = PickFragment(SongSection::ACCOMPANY, AccompanySalt);
    }
    // The grid is refilled every bar because melodic positions move with the bar.
    FillGrid();
}

int ProgressionPhase(int step, int bar, int chordLength) {
    // Worked for 8 chords: bar 2, step 56 gives 56/8 + 8 = 15 >= 15, so phase 2. Bar 2, step 48
    // gives 14, but 48/16 + 4 = 7 >= 7, so phase 1.
    if (step / 8 + (bar - 1) * 8 >= 2 * chordLength - 1) {
        return 2;
    }
    if (step / 16 + (bar - 1) * 4 >= chordLength - 1) {
        return 1;
    }
    return 0;
}

void MusicTick() {
    if (!Services.Music.playing ||
        ClockDifference(platform::ClockMillis(), Services.Music.nextTime) <= 0) {
        return;
    }
    // One step per call: slow frames slow the music rather than skip notes.
    Services.Music.nextTime = ClockAfter(Services.Music.nextTime, Services.Music.stepTime);
    Services.Music.step++;
    // Past the bar's last step, the next bar is prepared before this step reads the grid.
    if (Services.Music.step >= StepsPerBar || Services.Music.step < 0) {
        Services.Music.step = 0;
        NextBar();
    }
    const int chordLength = static_cast<int>(Services.Music.chords.size());
    const int phase = ProgressionPhase(Services.Music.step, Services.Music.bar, chordLength);
    // Each chord lasts 16 steps, four per bar. A step beyond the chord text gets chord 0, which
    // silences melodic notes.
    const int64_t chordIndex =
        Services.Music.step / 16 + (static_cast<int64_t>(Services.Music.bar) - 1) * 4;
    const double chord = chordIndex >= 0 && chordIndex < chordLength
                             ? NoteValue(static_cast<unsigned char>(
                                   Services.Music.chords[static_cast<size_t>(chordIndex)]))
                             : 0.0;

    for (int t = 0; t < MusicTracks; t++) {
        // A muted track due back next progression comes in early: fill 1 for the
        // last 16 steps, fill 2 for the last 8.
        bool sounds = Services.Music.mute[t] == 0 ||
                      (Services.Music.nextMute[t] == 0 &&
                       (phase == 2 || (phase == 1 && Services.Music.fill[t] == 1)));
        if (!sounds) {
            continue;
        }
        double value = Services.Music.grid[t][Services.Music.step];
        if (t < 2) {
            int drum = static_cast<int>(value);
            if (drum >= 1 && drum <= MaxDrumSamples) {
                PlayNote(t, drum + 10 * t, 1.0);
            }
        } else if (value != 0.0) {
            // The drawn variant plus ten times the track picks the sample slot.
            PlayNote(t, Services.Music.variant[t - 2] + 10 * t, value * chord);
        }
    }
}

void StopMusic() {
    // Only the stepping stops; notes already sounding are not cut here.
    Services.Music.playing = false;
}

void SetMusicPan(double p) {
    // Affects only notes started afterwards, because pan is set when a note starts.
    Services.Music.pan = p;
}
