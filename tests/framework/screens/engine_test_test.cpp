// SPDX-License-Identifier: Zlib
// The engine test: budgets from the best sprite count, and whole runs on
// displays of different speed (a headless display whose quads cost time).
#include "framework/screens/engine_test.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/base/draw_helpers.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/shell_test_support.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace {

// Logged budgets are 2/5, 2/5 and 1/5 of the best count, so 20000 gives 8000, 8000 and 4000. When
// the first falls under 1000, the system counts as slow and each budget in force is raised to at
// least 1000, 500 and 250: 2000 logs 800, 800 and 400 but puts 1000, 800 and 400 in force.
TEST(Budgets, FromTheBestCount) {
    struct Case {
        int best;
        int b1, b2, b3;  // logged
        int f1, f2, f3;  // in force
        bool slow;
    } cases[] = {
        {20000, 8000, 8000, 4000, 8000, 8000, 4000, false},
        {7500, 3000, 3000, 1500, 3000, 3000, 1500, false},
        {2500, 1000, 1000, 500, 1000, 1000, 500, false},
        {2000, 800, 800, 400, 1000, 800, 400, true},
        {1000, 400, 400, 200, 1000, 500, 250, true},
        {0, 0, 0, 0, 1000, 500, 250, true},
    };
    for (const Case& c : cases) {
        EngineTestResult r = BudgetsFromBest(c.best);
        EXPECT_EQ(r.budget1, c.b1) << c.best;
        EXPECT_EQ(r.budget2, c.b2) << c.best;
        EXPECT_EQ(r.budget3, c.b3) << c.best;
        EXPECT_EQ(r.final1, c.f1) << c.best;
        EXPECT_EQ(r.final2, c.f2) << c.best;
        EXPECT_EQ(r.final3, c.f3) << c.best;
        EXPECT_EQ(r.slowSystem, c.slow) << c.best;
    }
}

// A headless display on which every `quadsPerMilli` quads cost one millisecond.
class TimedBackend final : public platform::headless::HeadlessBackend {
public:
    // A count of 0 makes drawing cost nothing.
    TimedBackend(int quadsPerMilli)
        : HeadlessBackend(platform::headless::Options{}), quadsPerMilli_(quadsPerMilli) {}
    void DrawQuad(platform::Texture* texture, platform::BlendMode blend,
                  const platform::Vertex corners[4]) override {
        HeadlessBackend::DrawQuad(texture, blend, corners);
        // Every quadsPerMilli-th quad sleeps 1 ms, which is the drawing cost that the pacing then
        // sees.
        if (quadsPerMilli_ > 0 && ++quads_ % quadsPerMilli_ == 0) Sleep(1);
    }

private:
    int quadsPerMilli_;
    int64_t quads_ = 0;
};

class EngineTestRun : public ::testing::Test {
protected:
    // Runs the whole engine test against a fresh timed backend and reads back the log it wrote;
    // the overlay starts on so the run can be seen to turn it off, and the arguments 60 and 2 show
    // up as "Aiming for 60,2".
    void Run(int quadsPerMilli, int slowSystem) {
        auto owned = std::make_unique<TimedBackend>(quadsPerMilli);
        backend = owned.get();
        platform::InstallBackend(platform::headless::PartsOf(std::move(owned)));
        platform::OpenDisplay(800, 600, 0, 60, 0);
        platform::SetVirtualScreen(1280, 960);
        Services.Graphics = GraphicsModeState{};
        Services.Resources = CommonResourceSet{};
        Services.Resources.IconsSharp =
            platform::ImageStripFromPixmap(platform::CreatePixmap(128, 128), 16, 16, 0, 64, 1);
        SetDefaultSettings();
        Base.Setup.Settings[Setting::SlowSystem] = slowSystem;
        ResetSpriteTables();
        Base.Frame = FrameVariables{};
        Base.Frame.LastFrameTime = platform::ClockMillis();
        Base.Frame.DebugOverlay = 1;
        Base.Shell = ShellVariables{};
        OpenLog(tree.Root() + "/Debug.txt");
        EngineTest(60, 2);
        CloseLog();
        log = shelltest::FileLines(tree.Root() + "/Debug.txt");
    }
    // True when some log line equals `line` exactly.
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    TimedBackend* backend = nullptr;
    std::vector<std::string> log;
    shelltest::DataTree tree;
};

// With free drawing every step passes: 40 steps of 8 presented frames reach 40 · 500 = 20000
// sprites, the best count that yields the top budgets, and the overlay is off afterwards.
TEST_F(EngineTestRun, FastDisplayReachesTheTopBudgets) {
    Run(0, 0);
    EXPECT_EQ(Base.Sprites.SpriteBudgets[1], 8000);
    EXPECT_EQ(Base.Sprites.SpriteBudgets[2], 8000);
    EXPECT_EQ(Base.Sprites.SpriteBudgets[3], 4000);
    EXPECT_EQ(Base.Setup.Settings[Setting::SlowSystem], 0);
    EXPECT_EQ(Base.Frame.DebugOverlay, 0);
    EXPECT_EQ(backend->FramesPresented(), 40 * 8);
    std::vector<std::string> expected = {"Starting Engine Test",
                                         "Aiming for 60,2",
                                         "Test Complete",
                                         "",
                                         "Engine Test Results",
                                         "",
                                         "\tMaximum Sprites Allowed for 60 Frames Per Second",
                                         "\tMain sprites : 8000",
                                         "\tGlowy Sprites : 8000",
                                         "\tParticles : 4000",
                                         "",
                                         ""};
    EXPECT_EQ(log, expected);
}

TEST_F(EngineTestRun, SlowDisplayStopsAtTheFirstFailingStep) {
    // 1 ms per 1000 quads: pacing hides the first 15 ms of drawing, so a frame
    // of n sprites lasts about max(15, n / 1000) ms and the rate falls below 58
    // at about n = 16000.
    Run(1000, 0);
    // Each step presents 8 frames, so the frame count tells how many steps ran, with step k trying
    // k · 500 sprites.
    int steps = backend->FramesPresented() / 8;
    EXPECT_EQ(backend->FramesPresented() % 8, 0);
    EXPECT_GT(steps, 25);
    EXPECT_LT(steps, 40);
    // The last step stopped the test; it also counts when it hit 58 exactly.
    int last = steps * 500;
    // The last step counts as the best only if it also passed; the budget in force shows which of
    // the two counts was used.
    int best = Base.Sprites.SpriteBudgets[1] == BudgetsFromBest(last).final1 ? last : last - 500;
    EngineTestResult expected = BudgetsFromBest(best);
    EXPECT_EQ(Base.Sprites.SpriteBudgets[1], expected.final1);
    EXPECT_EQ(Base.Sprites.SpriteBudgets[2], expected.final2);
    EXPECT_EQ(Base.Sprites.SpriteBudgets[3], expected.final3);
    EXPECT_TRUE(Logged("\tMain sprites : " + std::to_string(expected.budget1)));
    EXPECT_EQ(Base.Setup.Settings[Setting::SlowSystem], 0);
}

// At 50 quads per ms the run ends after two steps and logs a best of 0, so the slow-system floors
// are in force and SlowSystem is switched on with a note in the log.
TEST_F(EngineTestRun, TooSlowForAnyStepFallsBackToSlowSystemLimits) {
    Run(50, 0);
    EXPECT_EQ(backend->FramesPresented(), 2 * 8);  // n = 500 never stops, n = 1000 fails
    EXPECT_EQ(Base.Sprites.SpriteBudgets[1], 1000);
    EXPECT_EQ(Base.Sprites.SpriteBudgets[2], 500);
    EXPECT_EQ(Base.Sprites.SpriteBudgets[3], 250);
    EXPECT_EQ(Base.Setup.Settings[Setting::SlowSystem], 1);
    EXPECT_TRUE(Logged("\tMain sprites : 0"));
    EXPECT_TRUE(Logged("Settings Overwritten, Set to Default Lower Limits at 30fps."));
}

// With SlowSystem already on, the target drops to 30 frames per second; a fast display still
// reaches 8000, yet the note about lower limits is the second-last log line.
TEST_F(EngineTestRun, SlowSystemAimsForThirtyAndAlwaysSaysSo) {
    Run(0, 1);
    EXPECT_TRUE(Logged("Aiming for 30,2"));
    EXPECT_TRUE(Logged("\tMaximum Sprites Allowed for 30 Frames Per Second"));
    EXPECT_EQ(Base.Sprites.SpriteBudgets[1], 8000);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Settings Overwritten, Set to Default Lower Limits at 30fps.");
}

}  // namespace
