// SPDX-License-Identifier: Zlib
// The engine test: draws ever more invisible sprites over the loading picture
// until the frame rate drops, then sets the per-frame sprite budgets from the
// largest count that held it.
#include "framework/screens/engine_test.h"

#include <string>

#include "framework/base/draw_helpers.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/loading_splash.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "platform/graphics.h"

// Splits the best count 40/40/20 (truncated) into main, glow and particle budgets, then raises
// each final budget to its lower limit of 1000, 500 or 250. Only the main budget falling short
// sets slowSystem. For example, best 2000 gives budgets 800/800/400 and finals 1000/800/400 with
// slowSystem on; best 0 gives 1000/500/250 with slowSystem on.
EngineTestResult BudgetsFromBest(int best) {
    EngineTestResult result;
    result.budget1 = static_cast<int>(best * 0.4);
    result.budget2 = static_cast<int>(best * 0.4);
    result.budget3 = static_cast<int>(best * 0.2);
    result.final1 = result.budget1;
    result.final2 = result.budget2;
    result.final3 = result.budget3;
    if (result.final1 < 1000) {
        result.final1 = 1000;
        result.slowSystem = true;
    }
    if (result.final2 < 500) {
        result.final2 = 500;
    }
    if (result.final3 < 250) {
        result.final3 = 250;
    }
    return result;
}

namespace {

// The best count of the last EngineTest in this run, read back by LastEngineTestBest.
int lastBest = 0;

}  // namespace

void EngineTestFrame(int sprites, int scale) {
    ClearFrame();
    ResetDrawState();
    DrawSplashStripes();
    ResetDrawState();
    SetDrawScale(1.5, 1.5);
    platform::DrawImageFrame(Services.Resources.Logo, 0.3 * Services.Graphics.VirtualWidth,
                             0.3 * Services.Graphics.VirtualHeight);
    platform::DrawImageFrame(Services.Resources.CommunityLogo, 0.7 * Services.Graphics.VirtualWidth,
                             0.7 * Services.Graphics.VirtualHeight);
    SetDrawScale(1, 1);
    // The bound is inclusive, so sprites + 1 images are drawn. Alpha 0 makes them invisible, but
    // each still goes through the draw path at a random angle and position.
    for (int i = 0; i <= sprites; i++) {
        SetDrawRotation(platform::RandomInt(1, 360));
        SetDrawColour(0, 0, 0, 0.0);
        SetDrawScale(scale, scale);
        int x = platform::RandomInt(1, Services.Graphics.VirtualWidth);
        int y = platform::RandomInt(1, Services.Graphics.VirtualHeight);
        platform::DrawImageFrame(Services.Resources.IconsSharp, x, y, 0);
    }
    // This updates Base.Frame.FrameRate, which EngineTest reads after every eighth frame; flag 0
    // leaves the framework pointer undrawn.
    EndFrame(0);
}

int LastEngineTestBest() {
    return lastBest;
}

void EngineTest(int target, int scale) {
    Base.Frame.DebugOverlay = 0;
    // In slow-system mode the test always aims for 30, whatever target was passed.
    if (Base.Setup.Settings[Setting::SlowSystem] == 1) {
        target = 30;
    }
    int aim = target;
    // These low budgets are in force while the test runs; the measured ones replace them at the
    // end.
    Base.Sprites.SpriteBudgets[1] = 500;
    Base.Sprites.SpriteBudgets[2] = 500;
    Base.Sprites.SpriteBudgets[3] = 250;
    int best = 0;

    WriteLog("Starting Engine Test");
    WriteLog("Aiming for " + std::to_string(target) + "," + std::to_string(scale));

    // Eight frames per step let the smoothed rate settle, since NextFrameRate keeps two thirds of
    // the previous rate each frame. If the rate never drops, the loop ends after 20000.
    for (int n = 500; n <= 20000; n += 500) {
        for (int frame = 0; frame < 8; frame++) {
            EngineTestFrame(n, scale);
        }
        int rate = Base.Frame.FrameRate;
        // The 500 step is never judged. A rate of exactly target - 2 both records n and stops, so
        // with target 60 a rate of 58 keeps n while 57 stops without keeping it. A drop at 1000
        // leaves best at 0.
        if (n > 500) {
            if (rate >= target - 2) {
                best = n;
            }
            if (rate <= target - 2) {
                break;
            }
        }
    }

    lastBest = best;
    WriteLog("Test Complete");
    EngineTestResult result = BudgetsFromBest(best);
    WriteLog("");
    WriteLog("Engine Test Results");
    WriteLog("");
    // The log shows the budgets before the lower limits; the finals below are the ones applied.
    WriteLog("\tMaximum Sprites Allowed for " + std::to_string(target) + " Frames Per Second");
    WriteLog("\tMain sprites : " + std::to_string(result.budget1));
    WriteLog("\tGlowy Sprites : " + std::to_string(result.budget2));
    WriteLog("\tParticles : " + std::to_string(result.budget3));
    WriteLog("");

    Base.Sprites.SpriteBudgets[1] = result.final1;
    Base.Sprites.SpriteBudgets[2] = result.final2;
    Base.Sprites.SpriteBudgets[3] = result.final3;
    if (result.slowSystem) {
        aim = 30;
        Base.Setup.Settings[Setting::SlowSystem] = 1;
    }
    // aim is 30 either when the target already was 30 or when the lower limits switched slow mode
    // on.
    if (aim == 30) {
        WriteLog("Settings Overwritten, Set to Default Lower Limits at 30fps.");
    }
    WriteLog("");
    Base.Frame.DebugOverlay = 0;
}
