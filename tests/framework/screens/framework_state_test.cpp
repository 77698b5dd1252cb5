// SPDX-License-Identifier: Zlib
// The framework's one reset: after a run has changed something in every
// member of the three contexts, all of it is back at its start-up values,
// what start-up derives is refilled, and the hook tables are left alone.
#include "framework/screens/framework_state.h"

#include <gtest/gtest.h>

#include "framework/base/game_identity.h"
#include "framework/base/replay_session.h"
#include "framework/screens/screen_test_support.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

// Something different from the start-up value in each member of each context.
void ChangeEveryContext() {
    Base.Shell.ShellState = GamePaused;
    Base.Shell.WindowTitle = "left over";
    Base.Shell.Credits[1] = "left over";
    Base.Frame.FrameParity = 1;
    Base.Frame.QuitChosen = 1;
    Base.Setup.Settings[Setting::Width] = 1024;
    Base.Input.KeyMap[CtrlUp] = 0;
    AddNotice("left over", 1);
    Base.Sprites.SpriteBudgets[MainSpriteClass] = 7;
    Base.Sprites.SpriteCounts[MainSpriteClass] = 3;
    BeginRecording();

    Services.Graphics.GraphicsOpened = 1;
    Services.Graphics.ScreenWidth = 1024;
    Services.Resources.Fonts.clear();
    Services.BadgeTable.BadgeNames[1] = "left over";
    Services.BadgeTable.BadgeCount = 0;
    Services.ScoreStore.ScoreList.push_back(Scores{});
    Services.ScoreStore.Loaded = true;
    Services.ScoreStore.LastName = "left over";
    Services.Audio.EffectCursor = 99;
    Services.Music.playing = true;
    Services.Music.step = 5;

    Screens.ScorePopups.push_back(ScorePopup{});
    Screens.PopupCamera.x = 5;
    Screens.ScoreTable.Pinned = 3;
    Screens.SettingsPanel.SettingsOpen = 1;
}

TEST(ResetFrameworkState, PutsEveryContextBackAsStartUpLeavesIt) {
    screentest::FreshWorld();
    const std::vector<std::string> credits = Base.Shell.Credits;
    const auto badgeNames = Services.BadgeTable.BadgeNames;
    ASSERT_FALSE(credits[1].empty());
    ASSERT_GT(BadgeLimit(), 0);

    ChangeEveryContext();
    ResetFrameworkState();

    EXPECT_EQ(Base.Shell.ShellState, NoGameRunning);
    EXPECT_EQ(Base.Shell.WindowTitle, WindowTitleText());
    EXPECT_EQ(Base.Shell.Credits, credits);
    EXPECT_EQ(Base.Frame.FrameParity, 0);
    EXPECT_EQ(Base.Frame.QuitChosen, 0);
    EXPECT_EQ(Base.Frame.LastFrameTime, platform::ClockMillis());
    EXPECT_EQ(Base.Setup.Settings[Setting::Width], 800);
    EXPECT_EQ(Base.Input.KeyMap[CtrlUp], platform::KeyUp);
    EXPECT_TRUE(Base.Notices.NoticeList.empty());
    EXPECT_EQ(Base.Sprites.SpriteBudgets[MainSpriteClass], 50000);
    EXPECT_EQ(Base.Sprites.SpriteCounts[MainSpriteClass], 0);
    EXPECT_FALSE(ReplayRecording());

    EXPECT_EQ(Services.Graphics.GraphicsOpened, 0);
    EXPECT_EQ(Services.Graphics.ScreenWidth, 800);
    EXPECT_EQ(Services.Resources.Fonts.size(), 20u);
    EXPECT_EQ(Services.BadgeTable.BadgeNames, badgeNames);
    EXPECT_EQ(Services.BadgeTable.BadgeCount, BadgeLimit());
    EXPECT_TRUE(Services.ScoreStore.ScoreList.empty());
    EXPECT_FALSE(Services.ScoreStore.Loaded);
    EXPECT_EQ(Services.ScoreStore.LastName, "");
    EXPECT_EQ(Services.Audio.EffectCursor, FirstPoolSlot);
    EXPECT_FALSE(Services.Music.playing);
    EXPECT_EQ(Services.Music.step, -1);

    EXPECT_TRUE(Screens.ScorePopups.empty());
    EXPECT_EQ(Screens.PopupCamera.x, 0);
    EXPECT_EQ(Screens.ScoreTable.Pinned, 0);
    EXPECT_EQ(Screens.SettingsPanel.SettingsOpen, 0);
}

// The hooks are wiring the program installs before start-up: a reset that
// cleared them would leave no game to start and no pause menu to open.
TEST(ResetFrameworkState, KeepsTheHookTables) {
    screentest::FreshWorld();
    const GameHookTable game = GameHooks;
    const FrameMenuTable menus = FrameMenus;
    ASSERT_NE(game.PlayGame, nullptr);
    ASSERT_NE(menus.PauseMenu, nullptr);

    ResetFrameworkState();

    EXPECT_EQ(GameHooks.PlayGame, game.PlayGame);
    EXPECT_EQ(GameHooks.DefineBadges, game.DefineBadges);
    EXPECT_EQ(FrameMenus.PauseMenu, menus.PauseMenu);
    EXPECT_NE(ResourceHooks.ShowLoadingSplash, nullptr);
}

}  // namespace
