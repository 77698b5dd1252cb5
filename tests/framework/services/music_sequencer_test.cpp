// SPDX-License-Identifier: Zlib
// The music sequencer on the headless back end's virtual clock: repeatable
// draws at any frame rate, bar timing, stretching, progression length and the
// early entry of muted tracks, the mute rules, and silence for empty or
// missing material.
#include "framework/services/music_sequencer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/scoped_path_roots.h"
#include "framework/base/setup_file.h"
#include "framework/services/sound_effects.h"
#include "platform/headless/headless.h"
#include "platform/shared_state.h"
#include "recording_audio.h"

namespace {

namespace fs = std::filesystem;

// One started note as Run records it; the defaulted equality lets whole runs be compared as
// vectors.
struct NoteEvent {
    int32_t time;
    int step;
    int track;
    int sample;
    double rate;
    bool operator==(const NoteEvent&) const = default;
};

using audiotest::CallLog;
using audiotest::RecordingBackend;

// What a new progression drew, as one comparable text.
std::string Progression() {
    // Folds the bar, chords, fragments, variants and each track's mute, next-mute and fill digits
    // into one string, so two draws compare with a single equality.
    std::string text =
        "bar " + std::to_string(Services.Music.bar) + " chords [" + Services.Music.chords + "]";
    for (const std::string& f : Services.Music.fragments) text += " [" + f + "]";
    text += " variants";
    for (int v : Services.Music.variant) text += " " + std::to_string(v);
    text += " mute/next/fill";
    for (int t = 0; t < MusicTracks; t++) {
        text += " " + std::to_string(Services.Music.mute[t]) +
                std::to_string(Services.Music.nextMute[t]) + std::to_string(Services.Music.fill[t]);
    }
    return text;
}

class MusicSequencer : public ::testing::Test {
protected:
    // Copies the fixture samples into a game folder 243 under a root named after the process id,
    // so concurrent test processes do not share a tree, and points the path roots there before
    // LoadMusicSamples reads them.
    void SetUp() override {
        platform::headless::Install();
        platform::SelectAudioBackEnd("OpenAL");
        Services.Audio = SoundTable{};
        Services.Music = MusicState{};
        SetDefaultSettings();
        root = fs::temp_directory_path() / ("music_sequencer_test_" + std::to_string(::getpid()));
        folder = root / "243";
        fs::create_directories(folder / "music");
        for (const auto& entry : fs::directory_iterator(fs::path(ZANTHRO_FIXTURES) / "music")) {
            fs::copy_file(entry.path(), folder / "music" / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
        roots.emplace(root.string());
        LoadMusicSamples();
    }
    void TearDown() override {
        // The roots are dropped before the tree they point at is removed.
        roots.reset();
        fs::remove_all(root);
        Services.Music = MusicState{};
        Services.Audio = SoundTable{};
    }
    // Song files are written with CR LF line ends, one entry per line, in the game folder's music
    // directory, where LoadSong then finds them by name.
    void WriteSong(const std::string& name, const std::vector<std::string>& lines) {
        std::ofstream out(folder / "music" / (name + ".ini"), std::ios::binary);
        for (const std::string& line : lines) out << line << "\r\n";
    }
    // Frames of `frameMillis` for `millis`, each ending in MusicTick; returns the notes started.
    std::vector<NoteEvent> Run(int millis, int frameMillis,
                               const std::function<void()>& afterTick = nullptr) {
        // Compares each track's notesStarted before and after each tick; a track whose counter
        // moved gives one event with the clock, the step and its last sample and rate, so two
        // notes started on one track in one frame show as a single event.
        std::vector<NoteEvent> notes;
        auto counts = Services.Music.notesStarted;
        int32_t end = platform::ClockMillis() + millis;
        // The frame that crosses the end still runs whole, so the clock can finish past end by up
        // to one frame.
        while (platform::ClockMillis() < end) {
            platform::SleepMillis(frameMillis);
            MusicTick();
            for (int t = 0; t < MusicTracks; t++) {
                if (Services.Music.notesStarted[t] != counts[t]) {
                    notes.push_back({platform::ClockMillis(), Services.Music.step, t,
                                     Services.Music.lastSample[t], Services.Music.lastRate[t]});
                }
            }
            counts = Services.Music.notesStarted;
            if (afterTick) afterTick();
        }
        return notes;
    }
    fs::path root;    // the data tree
    fs::path folder;  // its game folder
    std::optional<ScopedPathRoots> roots;
};

// The fixture provides drum pieces 1 to 4 in two kits, the second kit ten higher, and two variants
// per instrument; instrument samples sit at ten times the track plus the variant, so 22, 32 and 42
// are each instrument's second variant.
TEST_F(MusicSequencer, DemoSamplesLoad) {
    for (int n = 1; n <= 4; n++) {
        EXPECT_TRUE(Services.Music.samples[n]) << n;
        EXPECT_TRUE(Services.Music.samples[n + 10]) << n;
    }
    EXPECT_FALSE(Services.Music.samples[5]);  // the demo kits have four pieces
    EXPECT_EQ(Services.Music.variantCount, (std::array<int, 3>{2, 2, 2}));
    EXPECT_TRUE(Services.Music.samples[22] && Services.Music.samples[32] &&
                Services.Music.samples[42]);
}

TEST_F(MusicSequencer, SameSeedGivesTheSameMusicAtAnyFrameRate) {
    struct Result {
        std::vector<std::string> progressions;
        std::vector<NoteEvent> notes;
    };
    // Reloads the samples and the song with the given seed, records the first draw, then plays
    // frame by frame with strayDraws extra calls to the shared generator after each tick.
    auto play = [&](int seed, int frameMillis, int strayDraws) {
        Services.Music = MusicState{};
        LoadMusicSamples();
        LoadSong("demo", seed, 250);
        Result result;
        result.progressions.push_back(Progression());
        int calls = Services.Music.calls;
        // 12 bars of 64 steps; frames slower than a step slow the music down, so count steps.
        int steps = 0;
        while (steps < 12 * StepsPerBar) {
            int stepBefore = Services.Music.step;
            for (auto& note : Run(frameMillis, frameMillis, [&] {
                     // Other users of the shared generator must not disturb the music.
                     for (int k = 0; k < strayDraws; k++) platform::RandomInt(0, 9);
                 })) {
                note.time = 0;  // the clock differs between frame rates; the order does not
                result.notes.push_back(note);
            }
            // Each frame that changes the step counts once, so the fast and slow runs cover the
            // same 768 steps and their notes can be compared one for one.
            if (Services.Music.step != stepBefore) steps++;
            if (Services.Music.calls != calls) {
                calls = Services.Music.calls;
                // Only changes of calls that land on bar 1 are recorded, which are the starts of
                // progressions.
                if (Services.Music.bar == 1) result.progressions.push_back(Progression());
            }
        }
        return result;
    };
    // 7 ms frames with no stray draws against 160 ms frames with three stray draws each: the same
    // seed must give identical progressions and notes, note times aside.
    Result fast = play(4242, 7, 0);
    Result slow = play(4242, 160, 3);
    ASSERT_GE(fast.progressions.size(), 4u);
    EXPECT_EQ(fast.progressions, slow.progressions);
    EXPECT_EQ(fast.notes, slow.notes);
    EXPECT_GT(fast.notes.size(), 100u);

    // The draws do change with the seed and between progressions.
    Result other = play(99, 7, 0);
    EXPECT_NE(fast.progressions, other.progressions);
    bool varies = false;
    for (const std::string& p : fast.progressions) varies = varies || p != fast.progressions[0];
    EXPECT_TRUE(varies);
}

// The 32-digit fragment stretched once fills the 64 steps: digit k lands on step 2k and the odd
// steps are silent. With a 125 ms step a bar lasts 8000 ms and a drum note sounds every 250 ms.
TEST_F(MusicSequencer, StretchedDrumFragmentOf32FillsExactlyOneBar) {
    const std::string fragment = "11112222333344444444333322221111";
    ASSERT_EQ(fragment.size(), 32u);
    // Eight chords: two bars of one progression, so the mutes hold into the second bar.
    WriteSong("bar", {"[DRUMS]", "\"" + fragment + "\"", "[CHORDS]", "\"qqqqqqqq\"", "[BASS]",
                      "\"q\"", "[MELODY]", "\"q\"", "[ACCOMPANY]", "\"q\""});
    LoadSong("bar", 5, 250);
    ASSERT_EQ(Services.Music.stepTime, 125);
    ASSERT_EQ(Services.Music.fragments[0], StretchFragment(fragment));
    for (int i = 0; i < StepsPerBar; i++) {
        double expected = i % 2 == 0 ? fragment[i / 2] - '0' : 0;
        EXPECT_EQ(Services.Music.grid[0][i], expected) << i;
        EXPECT_EQ(Services.Music.grid[1][i], expected) << i;
    }
    // The mute rules keep at least one drum track open, so the test follows whichever it is; the
    // second kit's samples are ten higher, hence the 10 × drumTrack in the expected sample.
    int drumTrack = Services.Music.mute[0] == 0 ? 0 : 1;
    ASSERT_EQ(Services.Music.mute[drumTrack], 0);

    std::vector<int32_t> barStarts;
    int calls = Services.Music.calls;
    // The first step comes 250 ms after loading and LoadSong has already drawn the first bar, so
    // the later bars begin at 8250 and 16250 ms and 17000 ms sees exactly two changes of calls.
    auto notes = Run(17000, 1, [&] {
        if (Services.Music.calls != calls) {
            calls = Services.Music.calls;
            barStarts.push_back(platform::ClockMillis());
        }
    });
    ASSERT_EQ(barStarts.size(), 2u);
    EXPECT_EQ(barStarts[1] - barStarts[0], 8000);

    std::vector<NoteEvent> drums;
    for (const NoteEvent& n : notes)
        if (n.track == drumTrack) drums.push_back(n);
    ASSERT_GE(drums.size(), 33u);
    for (int k = 0; k < 32; k++) {
        EXPECT_EQ(drums[k].step, 2 * k);
        EXPECT_EQ(drums[k].sample, fragment[k] - '0' + 10 * drumTrack);
        EXPECT_EQ(drums[k].time - drums[0].time, 250 * k);
    }
    // The next bar starts the fragment again, exactly one bar after it began.
    EXPECT_EQ(drums[32].step, 0);
    EXPECT_EQ(drums[32].sample, drums[0].sample);
    EXPECT_EQ(drums[32].time - drums[0].time, 8000);
    EXPECT_EQ(drums[32].time, barStarts[0]);
}

TEST_F(MusicSequencer, NotesTakeTheirTracksPanRateAndVolume) {
    auto log = std::make_shared<CallLog>();
    // The recording back end logs each audio call as text; the shared state is reset and the audio
    // back end and samples are loaded again so the sounds belong to the new back end.
    platform::InstallBackend(platform::headless::PartsOf(std::make_unique<RecordingBackend>(log)));
    platform::ResetSharedState();
    platform::SelectAudioBackEnd("OpenAL");
    LoadMusicSamples();
    WriteSong("calls", {"[DRUMS]", "\"2\"", "[CHORDS]", "\"eeee\"", "[BASS]", "\"w\"", "[MELODY]",
                        "\"t\"", "[ACCOMPANY]", "\"y\""});
    LoadSong("calls", 6, 250);
    SetMusicPan(0.4);
    // Every track is unmuted so all five sound on step 0.
    Services.Music.mute.fill(0);
    // Background music on slot 1, which the second drum kit shares.
    auto background = std::make_shared<platform::SoundData>();
    background->samples.assign(44100 * 10, 100);
    // Slot 1 is also the second drum track's channel, so that track's first note must stop this
    // sound before starting.
    PlayOnChannel(background, 1);
    platform::Channel music = Services.Audio.Channels[1];
    ASSERT_TRUE(platform::ChannelIsPlaying(music));
    log->calls.clear();

    Run(251, 1);
    ASSERT_EQ(Services.Music.step, 0);
    // The log fixes the order per track, cue, pan, rate, volume, start, and the pans: the first
    // kit and the accompaniment take +pan, the second kit and the bass -pan, the melody none;
    // drums take no rate and the accompaniment plays at half the others' volume.
    const std::vector<std::string> expected = {
        "v2 cue",   "v2 pan 0.4",      "v2 volume 0.25",  "v2 start",  // drums 1
        "v1 stop",                                                     // the background music
        "v3 cue",   "v3 pan -0.4",     "v3 volume 0.25",  "v3 start",  // drums 2
        "v4 cue",   "v4 pan -0.4",     "v4 rate 1.41372", "v4 volume 0.25",
        "v4 start",                                                    // bass: w under e
        "v5 cue",   "v5 rate 1.88748", "v5 volume 0.25",  "v5 start",  // melody: no pan
        "v6 cue",   "v6 pan 0.4",      "v6 rate 2.11932", "v6 volume 0.125",
        "v6 start",  // accompaniment at half
    };
    EXPECT_EQ(log->calls, expected);
    EXPECT_FALSE(platform::ChannelIsPlaying(music));
    // Drum samples are the digit plus ten per kit, 2 and 12; each instrument's is ten times its
    // track plus its drawn variant.
    EXPECT_EQ(Services.Music.lastSample,
              (std::array<int, MusicTracks>{2, 12, 20 + Services.Music.variant[0],
                                            30 + Services.Music.variant[1],
                                            40 + Services.Music.variant[2]}));
}

// A four-step fragment kept as it is repeats every 4 steps, stretched by default every 8, doubled
// every 16; 1 falls on each period's start, 2 halfway, and the zeros stay silent. The lower-case
// form with a space is read as the doubling mode.
TEST_F(MusicSequencer, StretchModesOfAShortDrumFragment) {
    const struct {
        const char* setting;
        int period;  // steps between repeats of "1020"
    } cases[] = {{"STRETCH=FALSE", 4}, {"", 8}, {"stretch double", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        WriteSong("modes", {"[DRUMS]", c.setting, "\"1020\"", "[CHORDS]", "\"qqqq\""});
        LoadSong("modes", 1, 250);
        for (int i = 0; i < StepsPerBar; i++) {
            double expected = 0;
            if (i % c.period == 0) expected = 1;
            if (i % c.period == c.period / 2) expected = 2;
            EXPECT_EQ(Services.Music.grid[0][i], expected) << i;
        }
    }
    // The random modes: RANDOM stretches once or not at all, RANDOM+ up to twice.
    for (const auto& [setting, lengths] :
         {std::pair{"STRETCH=RANDOM", std::vector<size_t>{4, 8}},
          std::pair{"STRETCH=RANDOM+", std::vector<size_t>{4, 8, 16}}}) {
        SCOPED_TRACE(setting);
        WriteSong("modes", {"[DRUMS]", setting, "\"1020\"", "[CHORDS]", "\"qqqq\""});
        std::vector<size_t> seen;
        // Sixty seeds, both drum tracks each: the set of fragment lengths seen must equal the
        // allowed lengths exactly, so every allowed length turns up and no other does.
        for (int seed = 1; seed <= 60; seed++) {
            LoadSong("modes", seed, 250);
            for (int t = 0; t < 2; t++) {
                size_t length = Services.Music.fragments[t].size();
                if (std::find(seen.begin(), seen.end(), length) == seen.end())
                    seen.push_back(length);
            }
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, lengths);
    }
}

TEST_F(MusicSequencer, EightChordsMakeTwoBarProgressionsWithEarlyEntries) {
    WriteSong("two", {"[CHORDS]", "\"qwerqwer\"", "[MELODY]", "STRETCH=FALSE", "\"q\"", "[DRUMS]",
                      "\"1\"", "[BASS]", "\"q\"", "[ACCOMPANY]", "\"q\""});
    // With eight chords a progression spans two bars; bar 1 stays in phase 0, and bar 2 enters
    // phase 1 at step 48 and phase 2 at step 56, the steps at which the cases below see a muted
    // track come in early.
    for (int step = 0; step < StepsPerBar; step++) {
        EXPECT_EQ(ProgressionPhase(step, 1, 8), 0) << step;
        int expected = step >= 56 ? 2 : step >= 48 ? 1 : 0;
        EXPECT_EQ(ProgressionPhase(step, 2, 8), expected) << step;
    }

    const struct {
        int nextMute, fill;
        int firstStep;  // -1: the melody stays silent
    } cases[] = {{0, 1, 48}, {0, 2, 56}, {1, 1, -1}, {1, 2, -1}};
    // A melody muted now but not next enters at 48 with fill 1 or at 56 with fill 2, then plays
    // every step to the bar's end; a melody muted next as well stays silent whatever the fill.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nextMute) + " " + std::to_string(c.fill));
        LoadSong("two", 3, 250);
        ASSERT_EQ(Services.Music.chords, "qwerqwer");
        // Play into the second bar, then hold the melody back for the rest of it.
        Run(250 + 125 * 64 + 1, 1);
        ASSERT_EQ(Services.Music.bar, 2);
        ASSERT_EQ(Services.Music.step, 0);
        // Track 3 is the melody; its mute, next mute and fill are set directly for the rest of
        // this bar.
        Services.Music.mute[3] = 1;
        Services.Music.nextMute[3] = c.nextMute;
        Services.Music.fill[3] = c.fill;
        std::vector<int> steps;
        // 63 more steps of 125 ms cover steps 1 to 63 of bar 2.
        for (const NoteEvent& n : Run(125 * 63, 1))
            if (n.track == 3) {
                steps.push_back(n.step);
                EXPECT_DOUBLE_EQ(n.rate, 1.335);  // "q" under the last quarter's "r"
            }
        std::vector<int> expected;
        if (c.firstStep >= 0)
            for (int s = c.firstStep; s < StepsPerBar; s++) expected.push_back(s);
        EXPECT_EQ(steps, expected);
        // The next step starts a new progression at bar 1.
        Run(125, 1);
        EXPECT_EQ(Services.Music.bar, 1);
        EXPECT_EQ(Services.Music.step, 0);
    }
}

TEST_F(MusicSequencer, MelodicFragmentsRunOnAcrossTheBars) {
    // The bass fragment is 96 steps, kept unstretched: 64 q then 32 w. Bar 1 plays the q steps at
    // rate 1.0 under the q chords; bar 2 carries on from step 64, so its first 32 steps play w and
    // the fragment then starts over with q.
    WriteSong("run", {"[CHORDS]", "\"qqqqqqqq\"", "[BASS]", "STRETCH=FALSE",
                      "\"" + std::string(64, 'q') + std::string(32, 'w') + "\"", "[DRUMS]", "\"1\"",
                      "[MELODY]", "\"q\"", "[ACCOMPANY]", "\"q\""});
    LoadSong("run", 8, 250);
    ASSERT_EQ(Services.Music.bar, 1);
    for (int i = 0; i < StepsPerBar; i++) EXPECT_DOUBLE_EQ(Services.Music.grid[2][i], 1.0) << i;
    // NextBar moves the sequencer to bar 2 directly, without running the clock.
    NextBar();
    ASSERT_EQ(Services.Music.bar, 2);
    for (int i = 0; i < StepsPerBar; i++) {
        EXPECT_DOUBLE_EQ(Services.Music.grid[2][i], i < 32 ? 1.122 : 1.0) << i;
    }
}

TEST_F(MusicSequencer, MutesNeverSilenceBothDrumsOrAllInstruments) {
    WriteSong("mutes", {"[CHORDS]", "\"qqqq\"", "[DRUMS]", "\"1\"", "[BASS]", "\"q\"", "[MELODY]",
                        "\"q\"", "[ACCOMPANY]", "\"q\""});
    // For 150 seeds and eight progressions each, the mutes are checked against the two rules: at
    // least one drum track and at least one of the three instruments stay open.
    int bothDrumsDrawn = 0, allInstrumentsDrawn = 0;
    std::array<int, MusicTracks> chosen{};  // which track the rule brought back
    for (int seed = 1; seed <= 150; seed++) {
        LoadSong("mutes", seed, 250);
        for (int progression = 0; progression < 8; progression++) {
            auto drawn =
                Services.Music.nextMute;     // becomes this progression's mute before the rules
            // Four chords make one-bar progressions, so each NextBar starts a new progression and
            // applies the rules; progression 0 is the one LoadSong drew, whose draw was not
            // captured, so only the invariants are checked for it.
            if (progression > 0) NextBar();  // one bar a progression with four chords
            ASSERT_EQ(Services.Music.bar, 1);
            EXPECT_FALSE(Services.Music.mute[0] != 0 && Services.Music.mute[1] != 0) << seed;
            EXPECT_FALSE(Services.Music.mute[2] != 0 && Services.Music.mute[3] != 0 &&
                         Services.Music.mute[4] != 0)
                << seed;
            if (progression == 0) continue;
            if (drawn[0] && drawn[1]) {
                bothDrumsDrawn++;
                // When both drums were drawn muted exactly one is reopened, and chosen counts
                // which.
                EXPECT_EQ(Services.Music.mute[0] + Services.Music.mute[1], 1) << seed;
                chosen[Services.Music.mute[0] == 0 ? 0 : 1]++;
            }
            if (drawn[2] && drawn[3] && drawn[4]) {
                allInstrumentsDrawn++;
                // When all three instruments were drawn muted exactly one is reopened, leaving two
                // muted.
                EXPECT_EQ(Services.Music.mute[2] + Services.Music.mute[3] + Services.Music.mute[4],
                          2)
                    << seed;
                for (int t = 2; t < MusicTracks; t++)
                    chosen[t] += Services.Music.mute[t] == 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(bothDrumsDrawn, 0);
    EXPECT_GT(allInstrumentsDrawn, 0);
    // The track brought back is drawn, not always the same one.
    for (int t = 0; t < MusicTracks; t++) EXPECT_GT(chosen[t], 0) << t;
}

TEST_F(MusicSequencer, EmptyMaterialIsSilence) {
    const struct {
        const char* what;
        std::vector<std::string> lines;
    } cases[] = {
        {"an empty file", {}},
        {"empty fragments",
         {"[DRUMS]", "\"\"", "[CHORDS]", "\"\"", "[BASS]", "\"\"", "[MELODY]", "\"\"",
          "[ACCOMPANY]", "\"\""}},
        {"no chords", {"[DRUMS]", "[BASS]", "\"q\"", "[MELODY]", "\"q\"", "[ACCOMPANY]", "\"q\""}},
        {"chords outside the note table",
         {"[CHORDS]", "\"aaaa\"", "[BASS]", "\"q\"", "[MELODY]", "\"q\"", "[ACCOMPANY]", "\"q\""}},
        {"drum samples that failed to load", {"[DRUMS]", "\"5678\"", "[CHORDS]", "\"qqqq\""}},
    };
    // Each case keeps the music playing yet starts no note over three 8000 ms bars and allocates
    // no channel, with calls standing at 2 afterwards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The sound table is cleared per case so a channel left by an earlier case cannot sway the
        // channel check below.
        Services.Audio = SoundTable{};
        WriteSong("empty", c.lines);
        LoadSong("empty", 11, 250);
        ASSERT_TRUE(Services.Music.playing);
        auto notes = Run(3 * 8000, 5);
        EXPECT_TRUE(notes.empty());
        EXPECT_EQ(Services.Music.calls, 2);
        for (int t = 0; t < MusicTracks; t++) EXPECT_FALSE(Services.Audio.Channels[t]) << t;
    }
}

TEST_F(MusicSequencer, AMissingDrumSampleLeavesTheSoundingNoteAlone) {
    // Unstretched "15": step 0 plays sample 1 and step 1 sample 5, which the fixture lacks.
    WriteSong("gap", {"[DRUMS]", "STRETCH=FALSE", "\"15\"", "[CHORDS]", "\"qqqq\""});
    LoadSong("gap", 2, 250);
    int track = Services.Music.mute[0] == 0 ? 0 : 1;
    // Sample 1 of both kits becomes the 300-ms tom, still sounding at the next step.
    Services.Music.samples[1] = Services.Music.samples[4];
    Services.Music.samples[11] = Services.Music.samples[4];
    Run(250 + 1, 1);  // step 0: sample 1
    ASSERT_EQ(Services.Music.step, 0);
    platform::Channel first = Services.Audio.Channels[track];
    ASSERT_TRUE(first);
    ASSERT_TRUE(platform::ChannelIsPlaying(first));
    Run(125, 1);  // step 1: sample 5, missing
    ASSERT_EQ(Services.Music.step, 1);
    // The missing sample neither replaces nor stops the channel; the note started on step 0 keeps
    // sounding and the track's count stays 1.
    EXPECT_EQ(Services.Audio.Channels[track], first);
    EXPECT_TRUE(platform::ChannelIsPlaying(first));
    EXPECT_EQ(Services.Music.notesStarted[track], 1);
}

TEST_F(MusicSequencer, FragmentNumbersBeyondTheStoredOnesAreSilent) {
    // A thousand stored melody fragments, each "q", kept unstretched.
    std::vector<std::string> lines = {"[CHORDS]", "\"qqqq\"", "[MELODY]", "STRETCH=FALSE"};
    for (int i = 0; i < 1000; i++) lines.push_back("\"q\"");
    WriteSong("many", lines);
    LoadSong("many", 1, 250);
    ASSERT_EQ(Services.Music.song.counts[SongSection::MELODY], 1000);
    int empty = 0;
    // For each seed the chords and calls are cleared before NextBar, so each pass draws afresh
    // with only the seed changed; a drawn number past the stored fragments gives an empty fragment
    // and a silent grid, which must happen at least once and fewer than 40 times in 4000 draws.
    for (int seed = 1; seed <= 4000; seed++) {
        Services.Music.seed = seed;
        Services.Music.chords.clear();
        Services.Music.calls = 0;
        NextBar();
        if (Services.Music.fragments[3].empty()) {
            empty++;
            for (double v : Services.Music.grid[3]) EXPECT_EQ(v, 0.0);
        } else {
            EXPECT_EQ(Services.Music.fragments[3], "q");
        }
    }
    EXPECT_GT(empty, 0);  // numbers 999 and 1000 were drawn
    EXPECT_LT(empty, 40);
}

TEST_F(MusicSequencer, LoadingStoppingAndTheClockSeed) {
    // A song that cannot be found does not start the music.
    LoadSong("absent", 1, 250);
    EXPECT_FALSE(Services.Music.playing);

    // Seed -1 takes the clock in milliseconds as the seed; the pan starts at 0.3 and SetMusicPan
    // replaces it.
    LoadSong("demo", -1, 250);
    EXPECT_TRUE(Services.Music.playing);
    EXPECT_EQ(Services.Music.seed, platform::ClockMillis());
    EXPECT_EQ(Services.Music.pan, 0.3);
    SetMusicPan(0.8);
    EXPECT_EQ(Services.Music.pan, 0.8);

    // A missing song empties the song but leaves the music playing.
    LoadSong("absent", 1, 250);
    EXPECT_TRUE(Services.Music.playing);
    EXPECT_EQ(Services.Music.song.counts[SongSection::DRUMS], 0);

    LoadSong("demo", 1, 250);
    EXPECT_FALSE(Run(1000, 15).empty());
    // After StopMusic, five seconds of frames start no note and the step stays where it stopped.
    StopMusic();
    int step = Services.Music.step;
    EXPECT_TRUE(Run(5000, 15).empty());
    EXPECT_EQ(Services.Music.step, step);
}

}  // namespace
