// SPDX-License-Identifier: Zlib
// The effect pool: which slot each effect lands on, what is stopped, the
// clamping of the arguments, the order of the channel calls and the volumes
// re-applied every frame.
#include "framework/services/sound_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/setup_file.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/shared_state.h"
#include "recording_audio.h"

namespace {

using audiotest::CallLog;
using audiotest::RecordingBackend;

// At 1000 samples per second in mono, `millis` samples last exactly `millis` milliseconds, so
// MakeSound(60000) plays for a minute.
platform::Sound MakeSound(int millis) {
    auto sound = std::make_shared<platform::SoundData>();
    sound->sampleRate = 1000;
    sound->channels = 1;
    sound->samples.assign(millis, 100);
    return sound;
}

// Each test gets a fresh recording back end, OpenAL selected, an empty sound table and default
// settings, so slot numbers, voice numbers and volumes start from the same place.
class SoundEffects : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_shared<CallLog>();
        auto backend = std::make_unique<RecordingBackend>(log);
        // Ownership moves to the installed back end; the raw pointer is kept only to advance its
        // clock with Sleep.
        clock = backend.get();
        platform::InstallBackend(platform::headless::PartsOf(std::move(backend)));
        platform::ResetSharedState();
        platform::SelectAudioBackEnd("OpenAL");
        Services.Audio = SoundTable{};
        SetDefaultSettings();
    }
    // The calls made since the last look, then forgotten.
    std::vector<std::string> TakeCalls() {
        // Copied before clearing, so the caller keeps the calls while the log starts empty for the
        // next step.
        std::vector<std::string> calls = log->calls;
        log->calls.clear();
        return calls;
    }
    std::shared_ptr<CallLog> log;
    RecordingBackend* clock = nullptr;
};

// The cursor rests at 20 and advances before each play: the 1st effect lands on 21, the 235th on
// 255, the 236th wraps to 20 and the 237th is back on 21. That is a pool of 236 slots, 20 to 255.
// Because the minute-long first effect is still playing at the wrap, its voice "v1" must be
// stopped exactly once.
TEST_F(SoundEffects, PoolCycleStartsAt21AndWrapsAfter236Effects) {
    Services.Audio.Effects[4] = MakeSound(60000);  // still playing when its slot comes round again
    std::vector<int> slots;
    for (int i = 1; i <= 237; i++) {
        PlayEffect(4, 1.0, 1.0, 0.0);
        slots.push_back(Services.Audio.EffectCursor);
    }
    EXPECT_EQ(slots[0], 21);
    EXPECT_EQ(slots[234], 255);
    EXPECT_EQ(slots[235], 20);
    EXPECT_EQ(slots[236], 21);
    // One channel per pool slot: the 237th effect reused the first effect's channel.
    EXPECT_EQ(log->voices, 236);
    ASSERT_TRUE(Services.Audio.Channels[21]);
    EXPECT_TRUE(platform::ChannelIsPlaying(Services.Audio.Channels[21]));
    int stopsOfFirst = 0;
    for (const std::string& call : log->calls) {
        if (call == "v1 stop") stopsOfFirst++;
    }
    EXPECT_EQ(stopsOfFirst, 1);
}

// Ids with no loaded sound, including 0, 201 and a negative one, neither move the cursor off 20
// nor create a voice.
TEST_F(SoundEffects, MissingEffectUsesNoSlot) {
    PlayEffect(7, 1.0, 1.0, 0.0);
    PlayEffect(0, 1.0, 1.0, 0.0);
    PlayEffect(201, 1.0, 1.0, 0.0);
    PlayEffect(-5, 1.0, 1.0, 0.0);
    EXPECT_EQ(Services.Audio.EffectCursor, 20);
    EXPECT_EQ(log->voices, 0);
}

// Volume, pan and rate are set after the cue and before the start. The volume 0.25 is the default
// effect volume times the argument 1.0, while rate 2 and pan 0.5 are in range and pass unchanged.
TEST_F(SoundEffects, PropertiesAreSetWhilePausedThenStarted) {
    Services.Audio.Effects[5] = MakeSound(500);
    PlayEffect(5, 2.0, 1.0, 0.5);
    std::vector<std::string> expected = {"v1 cue", "v1 volume 0.25", "v1 pan 0.5", "v1 rate 2",
                                         "v1 start"};
    EXPECT_EQ(TakeCalls(), expected);
}

// The expected texts are matched as endings of calls, because the voice prefix ("v1", "v2", ...)
// grows with each play.
struct ClampCase {
    double rate, volume, pan;
    std::string expectRate, expectVolume, expectPan;
};

// Rate is held to 0.25..4, the volume argument to 0..1 before it is scaled by the default 0.25,
// and pan to -1..1. NaN takes each low bound: rate 0.25, volume 0, pan -1. An infinite volume
// gives 1 x 0.25 = 0.25, and the last case gives 0.5 x 0.25 = 0.125.
TEST_F(SoundEffects, ArgumentsAreClampedAndNotANumberTakesTheLowBound) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ClampCase cases[] = {
        {10.0, 1.0, 0.0, "rate 4", "volume 0.25", "pan 0"},
        {0.1, 1.0, 0.0, "rate 0.25", "volume 0.25", "pan 0"},
        {1.0, 1.5, -3.0, "rate 1", "volume 0.25", "pan -1"},
        {1.0, -2.0, 3.0, "rate 1", "volume 0", "pan 1"},
        {nan, nan, nan, "rate 0.25", "volume 0", "pan -1"},
        {inf, inf, -inf, "rate 4", "volume 0.25", "pan -1"},
        {1.0, 0.5, 0.0, "rate 1", "volume 0.125", "pan 0"},
    };
    Services.Audio.Effects[1] = MakeSound(100);
    for (const ClampCase& c : cases) {
        // Earlier calls are dropped so has() sees only this play's calls.
        TakeCalls();
        PlayEffect(1, c.rate, c.volume, c.pan);
        std::vector<std::string> calls = TakeCalls();
        auto has = [&](const std::string& tail) {
            for (const std::string& call : calls) {
                if (call.size() >= tail.size() &&
                    call.compare(call.size() - tail.size(), tail.size(), tail) == 0)
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(has(c.expectRate)) << c.rate;
        EXPECT_TRUE(has(c.expectVolume)) << c.volume;
        EXPECT_TRUE(has(c.expectPan)) << c.pan;
    }
}

// The volumes are changed after both plays, so only the refresh can apply them.
TEST_F(SoundEffects, VolumeSettingsReachPlayingChannelsEachFrameAndFinishedOnesAreForgotten) {
    Services.Audio.Effects[3] = MakeSound(50);
    Services.Audio.Effects[4] = MakeSound(5000);
    PlayEffect(3, 1.0, 1.0, 0.0);  // slot 21, short
    PlayEffect(4, 1.0, 0.2, 0.0);  // slot 22, long
    PlayOnChannel(MakeSound(5000), 1);
    Base.Setup.Settings[Setting::MasterVolume] = 100;
    Base.Setup.Settings[Setting::SoundVolume] = 80;
    Base.Setup.Settings[Setting::MusicVolume] = 30;
    // The 50 ms effect is over after 100 ms; the refresh must drop slot 21, while the 5-second
    // sounds stay.
    clock->Sleep(100);  // the short effect has finished
    TakeCalls();
    RefreshChannelVolumes();
    EXPECT_FALSE(Services.Audio.Channels[21]);
    ASSERT_TRUE(Services.Audio.Channels[22]);
    ASSERT_TRUE(Services.Audio.Channels[1]);
    // Music on channel 1 (voice v3) gets 30 x 100 / 10000 = 0.3 before the effect in slot 22 gets
    // 80 x 100 / 10000 = 0.8. The refresh does not keep the 0.2 the effect was started with, and
    // sends nothing for the finished voice.
    std::vector<std::string> expected = {"v3 volume 0.3", "v2 volume 0.8"};
    EXPECT_EQ(TakeCalls(), expected);
}

TEST_F(SoundEffects, EffectAtFullVolumeStartsAtExactlyTheVolumeTheRefreshKeeps) {
    // Products whose single division by 10000 and division by 100 twice round differently.
    const int volumes[][2] = {{7, 1}, {7, 2}, {41, 1}, {100, 100}, {50, 50}};
    Services.Audio.Effects[6] = MakeSound(5000);
    for (const auto& [sound, master] : volumes) {
        Base.Setup.Settings[Setting::SoundVolume] = sound;
        Base.Setup.Settings[Setting::MasterVolume] = master;
        // Cleared so that front() is this play's starting volume and back() the refresh's.
        log->volumes.clear();
        PlayEffect(6, 1.0, 1.0, 0.0);
        RefreshChannelVolumes();
        ASSERT_GE(log->volumes.size(), 2u);
        const double expected = static_cast<double>(sound * master) / 100.0 / 100.0;
        // Example: sound 7 and master 1 must give exactly 7 / 100 / 100 at the start, and the
        // refresh must send the identical double.
        EXPECT_EQ(log->volumes.front(), expected) << sound << " x " << master;
        EXPECT_EQ(log->volumes.back(), log->volumes.front()) << sound << " x " << master;
    }
}

// Setup.ini keeps the volumes as written, unbounded. Past 46340 each, their
// product no longer fits 32 bits; it must stay loud, not wrap into silence.
TEST_F(SoundEffects, HugeVolumesFromTheSettingsFileStayLoud) {
    struct Case {
        int32_t sound, master;
    } cases[] = {{46341, 46341}, {50000, 50000}, {2147483647, 2147483647}, {-46341, 46341}};
    Services.Audio.Effects[6] = MakeSound(5000);
    for (const Case& c : cases) {
        Base.Setup.Settings[Setting::SoundVolume] = c.sound;
        Base.Setup.Settings[Setting::MusicVolume] = c.sound;
        Base.Setup.Settings[Setting::MasterVolume] = c.master;
        const double product = static_cast<double>(c.sound) * static_cast<double>(c.master);
        // Computed in double, the raw volume is left unclamped here: 50000 x 50000 / 10000 =
        // 250000.
        EXPECT_EQ(EffectVolume(), product / 10000.0) << c.sound << " x " << c.master;
        EXPECT_EQ(MusicVolume(), product / 10000.0) << c.sound << " x " << c.master;
        log->volumes.clear();
        PlayEffect(6, 1.0, 1.0, 0.0);
        PlayOnChannel(MakeSound(5000), 1);
        RefreshChannelVolumes();
        ASSERT_FALSE(log->volumes.empty());
        // Every volume sent to the back end is capped at 1 for a positive product and 0 for a
        // negative one.
        for (double volume : log->volumes) {
            EXPECT_EQ(volume, product > 0 ? 1.0 : 0.0) << c.sound << " x " << c.master;
        }
    }
}

// Replacing the music must stop the old voice before anything else. The new voice gets cue, volume
// 0.25 and start, with no pan or rate calls.
TEST_F(SoundEffects, PlayOnChannelStopsTheOldMusicFirst) {
    PlayOnChannel(MakeSound(5000), 1);
    platform::Channel first = Services.Audio.Channels[1];
    ASSERT_TRUE(first);
    TakeCalls();
    PlayOnChannel(MakeSound(5000), 1);
    std::vector<std::string> calls = TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "v1 stop");
    EXPECT_FALSE(platform::ChannelIsPlaying(first));
    ASSERT_TRUE(Services.Audio.Channels[1]);
    EXPECT_TRUE(platform::ChannelIsPlaying(Services.Audio.Channels[1]));
    std::vector<std::string> expectedTail = {"v2 cue", "v2 volume 0.25", "v2 start"};
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()), expectedTail);
}

TEST_F(SoundEffects, PlayOnChannelWithAMissingSoundOnlyEmptiesTheSlot) {
    PlayOnChannel(MakeSound(5000), 1);
    // A null sound stops the old music and leaves slot 1 empty rather than holding a new channel.
    PlayOnChannel(nullptr, 1);
    EXPECT_FALSE(Services.Audio.Channels[1]);
}

// A sound volume of 0 still gives slot 21 a playing channel; silence comes from the volume, not
// from skipping the play.
TEST_F(SoundEffects, SilentVolumesStillStartEffects) {
    Base.Setup.Settings[Setting::SoundVolume] = 0;
    Services.Audio.Effects[2] = MakeSound(500);
    PlayEffect(2, 1.0, 1.0, 0.0);
    ASSERT_TRUE(Services.Audio.Channels[21]);
    EXPECT_TRUE(platform::ChannelIsPlaying(Services.Audio.Channels[21]));
}

}  // namespace
