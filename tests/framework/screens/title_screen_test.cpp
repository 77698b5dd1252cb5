// SPDX-License-Identifier: Zlib
// The title screen: when a start press starts a game, the latches that keep a
// held control or Escape from acting twice, and the difficulty choice.
#include "framework/screens/title_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/screens/screen_test_support.h"
#include "platform/backend.h"
#include "platform/keys.h"

namespace {

using screentest::ScriptEvent;

using platform::KeyDown;
using platform::KeyEscape;
using platform::KeyUp;
using platform::KeyW;
using platform::KeyZ;

// Frames (counted as presented before the game began) on which games started.
std::vector<int> GameStarts;
platform::headless::HeadlessBackend* Backend = nullptr;
bool HoldEscapeInGame = false;

void FakeGame() {
    GameStarts.push_back(Backend->FramesPresented());
    EXPECT_EQ(Base.Shell.ShellState, GameRunning);
    if (HoldEscapeInGame) platform::PostKeyDown(KeyEscape);
}

class TitleScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Backend = &screentest::FreshWorld();
        GameStarts.clear();
        HoldEscapeInGame = false;
        GameHooks.PlayGame = FakeGame;
    }
    // Later tests in this program (whole runs among them) must find the real game.
    void TearDown() override {
        GameHooks = GameHookTable{};
        InstallGameHooks();
    }
    // Runs frames until the screen quits or `frames` have run; the number run.
    int Run(int frames) {
        for (int i = 0; i < frames; i++) {
            if (TitleScreenFrame(loop)) return i + 1;
        }
        return frames;
    }
    // Runs frames until `frame` frames have been presented.
    void RunUntil(int frame) {
        while (Backend->FramesPresented() < frame) TitleScreenFrame(loop);
    }
    TitleLoopState loop;
    shelltest::DataTree tree;
};

TEST_F(TitleScreenTest, StartPressStartsOneGameOnTheNextFrameAndMustBeReleasedFirst) {
    Backend->PressKey(KeyZ, 2, 8);  // held from frame 2 to frame 10, through the game
    Backend->PressKey(KeyZ, 15, 2);
    Run(25);
    EXPECT_EQ(GameStarts, (std::vector<int>{3, 16}));
    EXPECT_EQ(Base.Shell.ShellState, NoGameRunning);
}

TEST_F(TitleScreenTest, ReturnFromAGameRestartsTheSlideAndForgetsThePanelPin) {
    Run(40);
    EXPECT_EQ(loop.slide, 32);
    Screens.ScoreTable.Pinned = 1003;
    Screens.ScoreTable.Scroll = 64;
    Backend->PressKey(KeyZ, 41, 1);
    Run(3);
    ASSERT_EQ(GameStarts.size(), 1u);
    EXPECT_EQ(loop.slide, 0);
    EXPECT_EQ(Screens.ScoreTable.Pinned, 0);
    EXPECT_EQ(Screens.ScoreTable.Scroll, 0);
    Run(1);
    EXPECT_EQ(loop.slide, 1);
}

TEST_F(TitleScreenTest, FirstTwoPlayersChangeTheDifficultyWithoutStarting) {
    Base.Input.KeyMap[20 + CtrlDown] = KeyW;  // player 2's down
    struct Step {
        int key;
        int frame;
        int expectedMode;
    };
    // Up wraps Easy to Hard; held keys act once; player 2's down wraps Hard to Easy.
    const Step steps[] = {{KeyUp, 2, 2}, {KeyUp, 10, 1}, {KeyDown, 20, 2}, {KeyW, 30, 0}};
    for (const Step& step : steps) Backend->PressKey(step.key, step.frame, 5);
    for (const Step& step : steps) {
        Run(step.frame + 8 - Backend->FramesPresented());
        EXPECT_EQ(Base.Shell.CurrentGameMode, step.expectedMode)
            << "after the press at " << step.frame;
    }
    EXPECT_TRUE(GameStarts.empty());
}

TEST_F(TitleScreenTest, ThirdPlayersUpStartsAGame) {
    Base.Input.KeyMap[40 + CtrlUp] = KeyW;
    Backend->PressKey(KeyW, 2, 1);
    Run(6);
    EXPECT_EQ(GameStarts, (std::vector<int>{3}));
    EXPECT_EQ(Base.Shell.CurrentGameMode, 0);
}

TEST_F(TitleScreenTest, EscapeHeldWhenAGameEndsMustBeReleasedBeforeItQuits) {
    HoldEscapeInGame = true;
    Backend->PressKey(KeyZ, 2, 1);
    Backend->Schedule({8, ScriptEvent::KeyUp, KeyEscape});
    Backend->Schedule({12, ScriptEvent::KeyDown, KeyEscape});
    int frames = Run(30);
    ASSERT_EQ(GameStarts.size(), 1u);
    // Escape is looked at after the frame is presented: the press scheduled for
    // frame 12 ends the twelfth frame; the release in between was needed.
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(loop.quit, 1);
}

TEST_F(TitleScreenTest, StartControlsWaitForTheSettingsPanelButEscapeDoesNot) {
    Screens.SettingsPanel.SettingsOpen = 1;
    Screens.SettingsPanel.SettingsPanelY = 20;
    Backend->PressKey(KeyZ, 2, 1);
    Run(5);
    EXPECT_TRUE(GameStarts.empty());

    // Closing: 32 a frame from 20; at -236 and -268 still too far down, -300 lets it start.
    Screens.SettingsPanel.SettingsOpen = 0;
    Backend->PressKey(KeyZ, 6, 20);
    Run(20);
    EXPECT_EQ(GameStarts, (std::vector<int>{14}));

    Screens.SettingsPanel.SettingsOpen = 1;
    Backend->PressKey(KeyEscape, 40, 1);
    EXPECT_EQ(Run(40), 40 - 25);
}

TEST_F(TitleScreenTest, HoldingTheLeftButtonOverADifficultySelectsIt) {
    // Rows at rest after 32 frames: Hard's label at (540, 780).
    Backend->Schedule({40, ScriptEvent::MouseMove, 0, 540, 780});  // on the edge: outside
    Backend->Schedule({40, ScriptEvent::MouseDown, 1});
    RunUntil(50);
    EXPECT_EQ(Base.Shell.CurrentGameMode, 0);
    Backend->Schedule({50, ScriptEvent::MouseMove, 0, 541, 781});
    RunUntil(55);
    EXPECT_EQ(Base.Shell.CurrentGameMode, 2);
    Backend->Schedule({60, ScriptEvent::MouseUp, 1});
    Backend->Schedule({60, ScriptEvent::MouseMove, 0, 541, 731});  // over Medium, button up
    RunUntil(65);
    EXPECT_EQ(Base.Shell.CurrentGameMode, 2);
    Backend->Schedule({70, ScriptEvent::MouseDown, 1});
    RunUntil(75);
    EXPECT_EQ(Base.Shell.CurrentGameMode, 1);
    EXPECT_TRUE(GameStarts.empty());
}

TEST_F(TitleScreenTest, StartingAGameStopsTheMusicStillPlaying) {
    ASSERT_TRUE(platform::SelectAudioBackEnd("OpenAL"));
    auto sound = std::make_shared<platform::SoundData>();
    sound->samples.assign(44100 * 10, 0);  // ten seconds
    platform::Channel music = platform::ChannelCue(sound, platform::AllocChannel());
    platform::ChannelStart(music);
    Services.Audio.Channels[1] = music;
    ASSERT_TRUE(platform::ChannelIsPlaying(music));
    Backend->PressKey(KeyZ, 2, 1);
    Run(4);
    ASSERT_EQ(GameStarts.size(), 1u);
    EXPECT_FALSE(platform::ChannelIsPlaying(music));
    EXPECT_EQ(Services.Audio.Channels[1], nullptr);
}

TEST(CreditsPanel, GeometryFollowsTheScreenWidth) {
    EXPECT_EQ(CreditsPanelWidth(1024) - 32 * CreditsPanelStep(1024), 0);
    EXPECT_EQ(CreditsPanelWidth(800) - 32 * CreditsPanelStep(800), 0);
    EXPECT_EQ(CreditsPanelWidth(899), 416);
    EXPECT_EQ(CreditsPanelWidth(900), 320);
    EXPECT_EQ(EntranceDistance(1), 775);
}

}  // namespace
