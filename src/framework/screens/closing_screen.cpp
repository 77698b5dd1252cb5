// SPDX-License-Identifier: Zlib
// The closing screen: settings and scores are saved first, then the thank-you
// page waits for any input and the process ends.
#include "framework/screens/closing_screen.h"

#include <cstdlib>

#include "framework/base/draw_helpers.h"
#include "framework/base/input_mapping.h"
#include "framework/base/paths.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/services/common_resources.h"
#include "framework/services/score_store.h"
#include "platform/file_safety.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

using platform::KeyF4;
using platform::KeyLeftAlt;
using platform::KeyRightAlt;

struct PageLine {
    const char* text;
    FontRole font;
    int x;
    int y;
};

const PageLine PageLines[] = {
    {"This Game is Free", FontRole::Large, 320, 4},
    {"I do not ask for money.", FontRole::FinePrint, 270, 44},
    {"I create these games for fun.", FontRole::FinePrint, 270, 64},
    {"All I ask is that players send some feedback.", FontRole::FinePrint, 270, 84},
    {"A comment, an email, a vote.", FontRole::FinePrint, 270, 104},
    {"Do the right thing.", FontRole::FinePrint, 270, 134},
    {"Support Homebrew games by", FontRole::FinePrint, 270, 164},
    {"saying thanks to their developers.", FontRole::FinePrint, 270, 184},
};

void DrawThankYouPage() {
    platform::Cls();
    SetDrawColour(0, 0, 80, 1.0);
    platform::DrawRect(0, 0, 640, 480);

    platform::SetBlend(platform::AlphaBlend);
    SetDrawColour(255, 255, 255, 1.0);
    platform::CentreNewHandles(false);
    Services.Resources.Logo = platform::LoadImageFile(CommonDataFile("logo.png"), platform::SmoothMaskedImage);
    Services.Resources.CommunityLogo = platform::LoadImageFile(CommonDataFile("Vexalo.png"), platform::SmoothMaskedImage);
    platform::SetImageOrigin(Services.Resources.Logo, 0, 0);
    platform::SetImageOrigin(Services.Resources.CommunityLogo, 0, 0);

    SetDrawScale(0.5, 0.5);
    platform::DrawImageFrame(Services.Resources.Logo, 0, 0, 0);
    platform::DrawImageFrame(Services.Resources.CommunityLogo, 384, 224, 0);
    SetDrawScale(1, 1);

    SetDrawColour(0, 0, 0, 0.8);
    SelectFontEntry(FontRole::Heading);
    DrawTextAt(2, 222, "Thanks for Playing");
    SelectFontEntry(FontRole::Menu);
    DrawTextAt(52, 276, "Send Feedback!");

    SetDrawColour(255, 255, 255, 1.0);
    SelectFontEntry(FontRole::Heading);
    DrawTextAt(0, 220, "Thanks for Playing");
    SelectFontEntry(FontRole::Menu);
    DrawTextAt(50, 274, "Send Feedback!");

    SetDrawColour(180, 255, 255, 1.0);
    for (const PageLine& line : PageLines) {
        SelectFontEntry(line.font);
        DrawTextAt(line.x, line.y, line.text);
    }
}

bool AnyInput() {
    return CaptureInput() != 0 || platform::MouseHeld(1) || platform::MouseHeld(2) ||
           (platform::KeyHeld(KeyF4) &&
            (platform::KeyHeld(KeyLeftAlt) || platform::KeyHeld(KeyRightAlt))) ||
           platform::CloseRequested();
}

}  // namespace

void ClosingScreen() {
    platform::ShowPointer();
    SaveSetup();
    // A game that has ended but whose name entry was cut short is kept, and
    // so is its replay.
    RecordEndedGame();
    SaveScores();
    if (ClosingHooks.KeepEndedGameReplay) ClosingHooks.KeepEndedGameReplay();
    WriteLog("Closing Up");
    WriteLog("");
    WriteLog("Bye!");
    WriteLog("");
    WriteLog("Play again, soon!!");

    platform::CloseDisplay();
    // Asked to end by a signal (a logout, a shutdown): the saves are done, and
    // no page waits for input that will not come.
    bool pageShown = !platform::CloseSignalReceived() && platform::OpenDisplay(640, 480, 0, 60, 0);
    if (pageShown) {
        platform::SetWindowTitle(Base.Shell.WindowTitle);
        DrawThankYouPage();
        platform::Flip(-1);
        // Polls without redrawing; a short sleep keeps the wait from spinning a core.
        while (!AnyInput()) {
            platform::SleepMillis(10);
        }
        platform::CloseDisplay();
    }

    CloseLog();
    if (ClosingHooks.EndProcess) {
        ClosingHooks.EndProcess(0);
    }
    std::exit(0);
}
