// SPDX-License-Identifier: Zlib
// The settings panel: its slide, the option items, resolution stepping, the
// volume sliders' snapping, binding capture, the joystick switch, "Apply",
// and the glowing icons.
#include "framework/screens/settings_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/screens/screen_test_support.h"
#include "platform/backend.h"
#include "platform/keys.h"

namespace {

using screentest::PlaceMouse;
using screentest::ScriptEvent;

constexpr int OpenY = 20;  // where the panel rests when open

// Press and release are both posted before the next frame runs, so that frame sees one whole
// click; button 1 steps the resolution forward and button 2 back, as the resolution test shows.
void Click(int button = 1) {
    platform::PostMouseButton(button, true);
    platform::PostMouseButton(button, false);
}

// Down and up are both queued before the frame reads them; the tests rely on such a tap still
// acting on the item under the pointer.
void Tap(int key) {
    platform::PostKeyDown(key);
    platform::PostKeyUp(key);
}

// SetUp leaves the panel open and at rest, so items and binding boxes respond on the first frame.
class SettingsMenuTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    // Called again with options to rebuild the world, as the joystick test does, then pins the
    // panel at OpenY so no frame of the slide is left; capture is ignored while the panel moves.
    void Open(const platform::headless::Options& options = {}) {
        backend = &screentest::FreshWorld(options);
        Screens.SettingsPanel.SettingsOpen = 1;
        Screens.SettingsPanel.SettingsPanelY = OpenY;
    }
    platform::headless::HeadlessBackend* backend = nullptr;
    // Points the paths service at a scratch tree, so the Apply test's Setup.ini lands under
    // tree.Files().
    shelltest::DataTree tree;
};

TEST_F(SettingsMenuTest, SlidesInOverTenFramesToTwentyAndOutAgain) {
    // The reset state starts the panel closed at -300, which is why the first opening frame shows
    // -268.
    Screens.SettingsPanel = SettingsMenuState{};
    backend->ResetCounts();
    SettingsMenu();
    EXPECT_EQ(backend->Counts().quads, 0);  // closed: nothing drawn

    Screens.SettingsPanel.SettingsOpen = 1;
    std::vector<int> positions;
    for (int frame = 0; frame < 11; frame++) {
        SettingsMenu();
        positions.push_back(Screens.SettingsPanel.SettingsPanelY);
    }
    // From -300 the panel moves 32 a frame; 320 / 32 = 10, so the tenth frame lands exactly on 20
    // and the eleventh stays there.
    EXPECT_EQ(positions,
              (std::vector<int>{-268, -236, -204, -172, -140, -108, -76, -44, -12, 20, 20}));
    EXPECT_GT(backend->Counts().quads, 0);

    Screens.SettingsPanel.SettingsOpen = 0;
    for (int frame = 0; frame < 10; frame++) SettingsMenu();
    EXPECT_EQ(Screens.SettingsPanel.SettingsPanelY, -300);
    backend->ResetCounts();
    SettingsMenu();
    EXPECT_EQ(Screens.SettingsPanel.SettingsPanelY, -300);
    EXPECT_EQ(backend->Counts().quads, 0);
}

TEST_F(SettingsMenuTest, TwoClicksOnFullScreenComeBackToWindowed) {
    // The full-screen item lies in the left column, 30 below the panel's top; each click toggles
    // the value, 0 to 1 to 0.
    PlaceMouse(25, OpenY + 30 + 10);
    std::vector<int> values;
    for (int i = 0; i < 2; i++) {
        Click();
        SettingsMenu();
        values.push_back(Base.Setup.Settings[Setting::Fullscreen]);
    }
    SettingsMenu();  // no click: no change
    values.push_back(Base.Setup.Settings[Setting::Fullscreen]);
    EXPECT_EQ(values, (std::vector<int>{1, 0, 0}));
}

TEST_F(SettingsMenuTest, AudioDriverItemCyclesThroughTheFirstSixDrivers) {
    Base.Setup.AudioDriverNames = {"A", "B", "C", "D", "E", "F", "G", "H"};
    Base.Setup.Settings[Setting::AudioDriver] = 4;
    // The driver item is in the right column, 280 from the screen's right edge, 20 below the
    // panel's top.
    PlaceMouse(1280 - 280 + 5, OpenY + 20 + 10);
    std::vector<int> values;
    for (int i = 0; i < 3; i++) {
        Click();
        SettingsMenu();
        values.push_back(Base.Setup.Settings[Setting::AudioDriver]);
    }
    // Eight names are known, yet 5 wraps to 0: only the first six drivers are stepped through.
    EXPECT_EQ(values, (std::vector<int>{5, 0, 1}));
    // Two drivers: two values. A driver beyond the list (hand-edited) wraps too.
    Base.Setup.AudioDriverNames = {"A", "B"};
    Base.Setup.Settings[Setting::AudioDriver] = 7;
    Click();
    SettingsMenu();
    // With two names, the stored 7 wraps straight to 0 rather than to 8.
    EXPECT_EQ(Base.Setup.Settings[Setting::AudioDriver], 0);
}

TEST_F(SettingsMenuTest, ResolutionStepsThroughTheModeListAndWraps) {
    Services.Graphics.ModeCount = 3;
    // Entry 0 is unused: the mode list is indexed from 1 to ModeCount.
    const int widths[] = {0, 640, 800, 1024};
    const int heights[] = {0, 480, 600, 768};
    for (int i = 1; i <= 3; i++) {
        Services.Graphics.ModeWidths[i] = widths[i];
        Services.Graphics.ModeHeights[i] = heights[i];
    }
    Base.Setup.Settings[Setting::ResolutionIndex] = 3;
    PlaceMouse(150, OpenY + 70 + 45);  // in the item's zone, below its label
    struct Step {
        int key;  // 0: a click instead
        int button;
        int expectedIndex;
    };
    // Traced from index 3: key 39 wraps 3 to 1 and steps to 2, key 38 steps to 3, key 37 steps
    // back to 2, key 40 steps back to 1 and wraps 1 to 3; button 1 then wraps forward to 1 and
    // button 2 back to 3.
    const Step steps[] = {{39, 0, 1}, {39, 0, 2}, {38, 0, 3}, {37, 0, 2},
                          {40, 0, 1}, {40, 0, 3}, {0, 1, 1},  {0, 2, 3}};
    for (const Step& step : steps) {
        if (step.key) Tap(step.key);
        if (step.button) Click(step.button);
        SettingsMenu();
        int index = Base.Setup.Settings[Setting::ResolutionIndex];
        EXPECT_EQ(index, step.expectedIndex) << "key " << step.key << " button " << step.button;
        EXPECT_EQ(Base.Setup.Settings[Setting::Width], widths[step.expectedIndex]);
        EXPECT_EQ(Base.Setup.Settings[Setting::Height], heights[step.expectedIndex]);
    }

    // A press made with the pointer elsewhere is not kept for later.
    PlaceMouse(700, 700);
    // The tap is read on this frame with the pointer off the item and is dropped, so moving onto
    // the item on the next frame leaves the index at 3.
    Tap(39);
    SettingsMenu();
    PlaceMouse(150, OpenY + 70 + 45);
    SettingsMenu();
    EXPECT_EQ(Base.Setup.Settings[Setting::ResolutionIndex], 3);
}

TEST_F(SettingsMenuTest, EmptyModeListLeavesTheRequestedSizeAlone) {
    Services.Graphics.ModeCount = 0;
    Base.Setup.Settings[Setting::Width] = 1024;
    Base.Setup.Settings[Setting::Height] = 768;
    PlaceMouse(150, OpenY + 70 + 45);
    Tap(39);
    SettingsMenu();
    // The index still steps with no modes, but there is no mode size to copy into Width and
    // Height.
    EXPECT_EQ(Base.Setup.Settings[Setting::ResolutionIndex], 1);
    Tap(37);
    SettingsMenu();
    EXPECT_EQ(Base.Setup.Settings[Setting::ResolutionIndex], 0);
    EXPECT_EQ(Base.Setup.Settings[Setting::Width], 1024);
    EXPECT_EQ(Base.Setup.Settings[Setting::Height], 768);
}

TEST_F(SettingsMenuTest, SliderEndsSnapToZeroAndHundred) {
    const int x = 1280 - 280;
    const int y = OpenY + 70;  // master volume
    struct Case {
        int mouseX;  // 0: the pointer elsewhere, nothing dragged
        int stored;
        int expected;
    };
    // The track starts 2 left of the item: mouse offsets 1 and 99 snap to 0 and 100, while 6 and
    // 94 are kept. Without a drag, stored values are clamped and snapped too: 150 to 100, -20 and
    // 3 to 0, 97 to 100.
    const Case cases[] = {{x - 2 + 1, 50, 0},   {x - 2 + 99, 50, 100},
                          {x - 2 + 50, 10, 50}, {x - 2 + 6, 50, 6},
                          {x - 2 + 94, 50, 94}, {0, 150, 100},
                          {0, -20, 0},          {0, 3, 0},
                          {0, 97, 100},         {0, 40, 40}};
    for (const Case& c : cases) {
        Base.Setup.Settings[Setting::MasterVolume] = c.stored;
        if (c.mouseX) {
            PlaceMouse(c.mouseX, y + 5);
            // The button is held through the frame and released after it, so each case starts with
            // the button up.
            platform::PostMouseButton(1, true);
        } else {
            // Below the panel, so the slider only applies its clamping and snapping to the stored
            // value.
            PlaceMouse(5, 900);
        }
        SettingsMenu();
        platform::PostMouseButton(1, false);
        EXPECT_EQ(Base.Setup.Settings[Setting::MasterVolume], c.expected)
            << "mouse " << c.mouseX << " stored " << c.stored;
    }
}

TEST_F(SettingsMenuTest, BindingBoxTakesHeldKeysButNeverF11AndBackspaceClears) {
    PlaceMouse(300 + 20, OpenY + 10 + 20);  // player 1's up box
    ASSERT_EQ(Base.Input.KeyMap[CtrlUp], 38);

    platform::PostKeyDown(platform::KeyF11);  // F11 with A
    platform::PostKeyDown(platform::KeyA);
    SettingsMenu();
    // While F11 is held nothing is taken, even though A is held too.
    EXPECT_EQ(Base.Input.KeyMap[CtrlUp], 38);
    platform::PostKeyUp(platform::KeyF11);
    SettingsMenu();
    // The box reads held keys rather than new presses: once F11 is up, A, still held, is stored as
    // 65.
    EXPECT_EQ(Base.Input.KeyMap[CtrlUp], 65);
    platform::PostKeyUp(platform::KeyA);

    platform::PostKeyDown(platform::KeyBackspace);
    SettingsMenu();
    EXPECT_EQ(Base.Input.KeyMap[CtrlUp], 0);
    platform::PostKeyUp(platform::KeyBackspace);

    // While the panel is still sliding in nothing is captured.
    Screens.SettingsPanel.SettingsPanelY = -44;
    // The panel at -44 moves only to -12 this frame, so it is not yet at rest and the held key
    // waits.
    platform::PostKeyDown(platform::KeyA + 1);
    SettingsMenu();  // now at -12
    EXPECT_EQ(Base.Input.KeyMap[CtrlUp], 0);
    SettingsMenu();  // now at 20
    EXPECT_EQ(Base.Input.KeyMap[CtrlUp], 66);
}

TEST_F(SettingsMenuTest, JoystickSwitchedOffReadsAsNotHeld) {
    platform::headless::Options options;
    options.joysticks.push_back({});
    Open(options);
    // Binds player 1's first button to button 0 of joystick 1; joysticks are numbered from 1 here.
    Base.Input.KeyMap[CtrlButton1] = JoystickCode(1, JoyButton0);
    backend->Schedule({0, ScriptEvent::JoyButtonDown, 0, 0, 0, 0});
    ASSERT_TRUE(ControlDown(CtrlButton1, 1));

    PlaceMouse(1280 - 280 + 2, OpenY + 230 + 5);  // on the joystick's name
    Click();
    SettingsMenu();
    EXPECT_EQ(Base.Input.JoyPresent[1], 0);
    EXPECT_FALSE(ControlDown(CtrlButton1, 1));
    // CaptureInput also gives 0, so the held button is not seen there either.
    EXPECT_EQ(CaptureInput(), 0);

    Click();
    SettingsMenu();
    EXPECT_EQ(Base.Input.JoyPresent[1], 1);
    EXPECT_TRUE(ControlDown(CtrlButton1, 1));
}

TEST_F(SettingsMenuTest, ApplyKeepsTheGamesPlayedSinceStartUp) {
    Scores stored;
    stored.Score = 700;
    stored.Name = "Old";
    stored.Timestamp = 1000;
    Services.ScoreStore.ScoreList = {stored};
    // The written file stands for the scores read at start-up; clearing the list first proves that
    // LoadScores' single entry came from the file.
    ASSERT_TRUE(WriteScoreFile(PlayerGameFile(ScoreFileName)));
    Services.ScoreStore.ScoreList.clear();
    LoadScores();
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
    Scores played = stored;
    played.Name = "New";
    played.Timestamp = 2000;
    // A game played since start-up; after Apply both records remain, the newer one first.
    AddScore(played);

    PlaceMouse(20 + 2, OpenY + 260 + 2);  // on "Apply"
    Click();
    SettingsMenu();
    EXPECT_EQ(Screens.SettingsPanel.SettingsOpen, 0);
    EXPECT_EQ(platform::PathKind(tree.Files() + "/Setup.ini"), 1);
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 2u);
    EXPECT_EQ(Services.ScoreStore.ScoreList[0].Name, "New");
    EXPECT_EQ(Services.ScoreStore.ScoreList[1].Name, "Old");
}

TEST(GlowSprite, DrawsTheSpriteAndItsHaloAndRestoresTheState) {
    auto& backend = screentest::FreshWorld();
    platform::Image icon = platform::CreateImageBuffer(16, 16, 4, 0);
    platform::SetScaleXY(2, 2);
    // Scale, alpha and blend are set to values the sprite call must put back afterwards.
    platform::SetAlpha(0.5);
    platform::SetBlend(platform::AlphaBlend);
    backend.ResetCounts();
    DrawGlowSprite(icon, 10, 10, 1, nullptr, 1.1, 0.8);
    // Two quads: the sprite itself and its halo, which is drawn with LightBlend.
    EXPECT_EQ(backend.Counts().quads, 2);
    EXPECT_EQ(backend.Counts().quadsByBlend[platform::LightBlend], 1);
    EXPECT_EQ(Base.Sprites.SpriteCounts[MainSpriteClass], 1);
    EXPECT_EQ(Base.Sprites.SpriteCounts[GlowSpriteClass], 1);
    double sx = 0, sy = 0;
    platform::CurrentScale(sx, sy);
    EXPECT_DOUBLE_EQ(sx, 2);
    EXPECT_DOUBLE_EQ(platform::CurrentAlpha(), 0.5);
    EXPECT_EQ(platform::CurrentBlend(), platform::AlphaBlend);

    // The one glow already counted reaches this budget, so only the sprite is drawn and quads go
    // from 2 to 3.
    Base.Sprites.SpriteBudgets[GlowSpriteClass] = 1;  // used up: only the sprite itself
    DrawGlowSprite(icon, 10, 10, 1, nullptr, 1.1, 0.8);
    EXPECT_EQ(backend.Counts().quads, 3);

    Base.Setup.Settings[Setting::SlowSystem] = 1;  // a skipped frame draws and counts nothing
    Base.Frame.FrameParity = 1;
    DrawGlowSprite(icon, 10, 10, 1, nullptr, 1.1, 0.8);
    EXPECT_EQ(backend.Counts().quads, 3);
    // The 2 comes from the second call; the skipped third call adds neither a quad nor a count.
    EXPECT_EQ(Base.Sprites.SpriteCounts[MainSpriteClass], 2);
}

}  // namespace
