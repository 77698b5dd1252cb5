// SPDX-License-Identifier: Zlib
// The input boundary: recording keeps the first answer of each control in a
// frame and every seed at its frame; playback gives the recorded answers and
// seeds whatever the live input, and notes where the game leaves them.
#include "framework/base/replay_session.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

// Each test starts on a fresh headless platform, and TearDown ends any recording or playback so
// that the session state in Base.ReplaySession cannot carry over into the next test, even when a
// test fails partway through.
class ReplaySessionTest : public ::testing::Test {
protected:
    void SetUp() override { platform::headless::Install({}); }
    void TearDown() override { EndReplaySession(); }
};

TEST_F(ReplaySessionTest, WithoutASessionTheLiveValuesPassThrough) {
    // Calling EndReplaySession with no session open is allowed. With no session, RecordedControl
    // returns the live value unchanged and SeedGameRandom seeds the generator directly.
    EndReplaySession();
    EXPECT_TRUE(RecordedControl(ControlJump, true));
    EXPECT_FALSE(RecordedControl(ControlJump, false));
    SeedGameRandom(777);
    EXPECT_EQ(platform::RandomState(), 777);
    ReplayFrameEnded();
    EXPECT_FALSE(PlaybackStopped());
}

// Frame 0 answers Left true and MenuUp false, so its byte is ControlLeft. Frame 1 answers MenuUp
// true, giving ControlMenuUp. Frame 2 reads nothing and gives 0. The last seed comes after three
// frame ends, so it is tagged frame 3 but adds no fourth control byte.
TEST_F(ReplaySessionTest, RecordingKeepsTheFirstAnswerOfAFrameAndEverySeed) {
    BeginRecording();
    EXPECT_TRUE(RecordedControl(ControlLeft, true));
    // Read again in the same frame, the control keeps its first answer.
    EXPECT_TRUE(RecordedControl(ControlLeft, false));
    EXPECT_FALSE(RecordedControl(ControlMenuUp, false));
    // MenuUp was already answered false in this frame, so the live true is ignored.
    EXPECT_FALSE(RecordedControl(ControlMenuUp, true));
    SeedGameRandom(41);
    EXPECT_EQ(platform::RandomState(), 41);
    ReplayFrameEnded();
    EXPECT_TRUE(RecordedControl(ControlMenuUp, true));
    ReplayFrameEnded();
    ReplayFrameEnded();  // a frame that read nothing
    SeedGameRandom(42);
    const Replay replay = FinishRecording();
    EXPECT_EQ(replay.controls, (std::vector<uint8_t>{ControlLeft, ControlMenuUp, 0}));
    ASSERT_EQ(replay.seeds.size(), 2u);
    EXPECT_EQ(replay.seeds[0].frame, 0);
    EXPECT_EQ(replay.seeds[0].seed, 41);
    EXPECT_EQ(replay.seeds[1].frame, 3);
    EXPECT_EQ(replay.seeds[1].seed, 42);
    // FinishRecording also ends the session.
    EXPECT_FALSE(ReplayRecording());
}

TEST_F(ReplaySessionTest, PlaybackAnswersFromTheRecording) {
    Replay replay;
    // Each frame holds one byte of control bits. Frame 1 ORs Pause and Right, so both read true in
    // that frame.
    replay.controls = {ControlJump, ControlPause | ControlRight};
    replay.seeds = {{0, 5000}, {1, 6}};
    BeginPlayback(replay);
    EXPECT_TRUE(RecordedControl(ControlJump, false));
    // Frame 0's byte holds only Jump, so Right is false even though the live input says true.
    EXPECT_FALSE(RecordedControl(ControlRight, true));
    SeedGameRandom(123456);  // the clock's value gives way to the recorded one
    EXPECT_EQ(platform::RandomState(), 5000);
    ReplayFrameEnded();
    EXPECT_TRUE(RecordedControl(ControlPause, false));
    EXPECT_TRUE(RecordedControl(ControlRight, false));
    SeedGameRandom(6);
    EXPECT_EQ(platform::RandomState(), 6);
    ReplayFrameEnded();
    EXPECT_FALSE(PlaybackStopped());
    // Two frame ends leave the counter at 2, the end of the controls. Reaching the end does not
    // stop playback; only a read past it does.
    EXPECT_EQ(Base.ReplaySession.frame, 2);
}

// Every case replays the same two frames with a single seed at frame 0. The divergence text names
// the frame counter at the moment the game left the recording.
TEST_F(ReplaySessionTest, PlaybackNotesWhereTheGameLeavesTheRecording) {
    struct Case {
        const char* name;
        void (*game)();
        const char* divergence;
    } cases[] = {
        {"reads past the end",
         [] {
             ReplayFrameEnded();
             ReplayFrameEnded();
             // Frame 2 lies past the two recorded frames, so this read stops playback.
             RecordedControl(ControlLeft, true);
         },
         "the game went on past the end of the recording at frame 2"},
        {"seeds in another frame",
         [] {
             ReplayFrameEnded();
             // The only recorded seed belongs to frame 0, so a seed in frame 1 is a divergence.
             SeedGameRandom(1);
         },
         "the game seeded its random numbers where the recording did not at frame 1"},
        {"seeds once too often",
         [] {
             SeedGameRandom(1);
             // The first call uses up frame 0's seed, so the second has no recorded seed to match.
             SeedGameRandom(1);
         },
         "the game seeded its random numbers where the recording did not at frame 0"},
    };
    Replay replay;
    replay.controls = {0, 0};
    replay.seeds = {{0, 9}};
    for (const Case& c : cases) {
        // BeginPlayback restarts at frame 0 with the seed list unused, so each case starts from
        // the same point.
        BeginPlayback(replay);
        c.game();
        EXPECT_TRUE(PlaybackStopped()) << c.name;
        EXPECT_EQ(Base.ReplaySession.divergence, c.divergence) << c.name;
    }
}

TEST_F(ReplaySessionTest, TheViewersEscapeStopsPlaybackAtTheEndOfAFrame) {
    // Installing again replaces the backend from SetUp and returns it, so the test can press keys
    // on it.
    auto& backend = platform::headless::Install({});
    Replay replay;
    replay.controls.assign(100, 0);
    BeginPlayback(replay);
    backend.PressKey(platform::KeyEscape, 0, 5);
    platform::Flip(0);
    EXPECT_FALSE(PlaybackStopped());
    // Escape is seen when Flip runs, but playback stops only at the end of the frame.
    // stopRequested marks a stop asked for by the viewer, and divergence stays empty because the
    // game did not leave the recording.
    ReplayFrameEnded();
    EXPECT_TRUE(PlaybackStopped());
    EXPECT_TRUE(Base.ReplaySession.stopRequested);
    EXPECT_TRUE(Base.ReplaySession.divergence.empty());
}

}  // namespace
