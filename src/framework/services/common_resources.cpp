// SPDX-License-Identifier: Zlib
// Loading the framework's shared resources: fonts sized for the screen, the
// icon strip, the logos, the badge jingle and, from the game folder, the badge
// strip, the numbered effects and the stored scores. The first load also shows
// the loading splash.
#include "framework/services/common_resources.h"

#include <algorithm>
#include <string>

#include "framework/base/draw_helpers.h"
#include "framework/base/paths.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/services/score_store.h"
#include "framework/services/services_context.h"
#include "framework/services/sound_effects.h"

ResourceLoadHookTable ResourceHooks;

namespace {

const std::string BodyFace = "BodyFace";
const std::string DisplayFace = "DisplayFace";

enum class Factor { A, B, None };

struct FontEntry {
    const std::string* face;  // nullptr: the headline face, named in full
    int baseSize;
    Factor factor;
    platform::FontFit fit;
};

// Narrow windows load most fonts larger (factors A and B) so that text scaled
// down with the virtual screen stays readable. How a size maps onto the
// glyphs depends on what the entry draws:
//  - the body, panel, small, detail and fine-print entries (1, 2, 3, 4, 9)
//    carry the texts that must be read at a glance, often in lines set
//    closer than their size: their lower case is a fixed share of the size
//    in whole screen pixels (7 at the narrow window's sizes), and what
//    rises above it or hangs below the baseline is pressed into the room
//    their tightest screen gives each line:
//      1 (Body): the thank-you box sets its lines 18 apart; its share
//        leaves the capitals and the dot of an i two pixels above the
//        lower case at the narrow window (at 8 pixels of lower case they
//        had one, the dot sitting on the stem);
//      2 (Panel): the settings panel's two-line labels are 16 apart;
//      3 (Small): the score list's rows are 17 apart;
//      4 (Detail): the detail box sets its two lines 15 apart;
//      9 (FinePrint): the closing page sets its lines 20 apart;
//  - the others fill three quarters of their size, as line-pitch sizes do,
//    and two never grow past the room of their tightest screen:
//      5 (Banner): the screenshot's wait sets "Saving Screenshot" 60 above
//        the centre of its heading line (entry 6), whose glyphs are 44;
//      6 (Heading): on the closing page "Thanks for Playing" must end
//        before the community logo at x 384 (a 44-pixel box), and "Send
//        Feedback!" begins 54 below it.
constexpr platform::FontFit LineFit{0.75, 0};
const FontEntry FontTable[14] = {
    {nullptr, 0, Factor::None, LineFit},           // entry 0 is never loaded
    {&BodyFace, 24, Factor::A, {0.85, 17, 0.40}},  // 1
    {&BodyFace, 16, Factor::B, {1.10, 15, 0.55}},  // 2
    {&BodyFace, 16, Factor::B, {1.10, 16, 0.55}},  // 3
    {&BodyFace, 20, Factor::A, {0.85, 14, 0.46}},  // 4
    {&DisplayFace, 96, Factor::A, {0.75, 84}},     // 5
    {&DisplayFace, 72, Factor::A, {0.75, 44}},     // 6
    {&DisplayFace, 32, Factor::A, LineFit},        // 7
    {&BodyFace, 32, Factor::A, LineFit},           // 8
    {&BodyFace, 14, Factor::A, {1.10, 19, 0.55}},  // 9
    {nullptr, 112, Factor::None, LineFit},         // 10
    {nullptr, 96, Factor::None, LineFit},          // 11
    {nullptr, 32, Factor::None, LineFit},          // 12
    {nullptr, 20, Factor::None, LineFit},          // 13
};

std::string FontFile(int entry) {
    const FontEntry& e = FontTable[entry];
    return e.face ? *e.face + ".ttf" : std::string("HeadlineFace.ttf");
}

}  // namespace

int FontPixelSize(int entry, int screenWidth) {
    if (entry < 1 || entry > LastFontEntry) {
        return 0;
    }
    double a = 1.0, b = 1.0;
    if (screenWidth < 900) {
        a = 1.2;
        b = 1.4;
    }
    if (screenWidth < 600) {
        a = 1.5;
        b = 2.0;
    }
    const FontEntry& e = FontTable[entry];
    double factor = e.factor == Factor::A ? a : e.factor == Factor::B ? b : 1.0;
    return static_cast<int>(e.baseSize * factor);
}

platform::FontFit FontFitOf(int entry) {
    if (entry < 1 || entry > LastFontEntry) return LineFit;
    return FontTable[entry].fit;
}

void LoadFonts() {
    Services.Resources.Fonts.assign(20, nullptr);
    for (int entry = 1; entry <= LastFontEntry; entry++) {
        Services.Resources.Fonts[entry] = platform::LoadFontFile(
            CommonDataFile(FontFile(entry)), FontPixelSize(entry, Services.Graphics.ScreenWidth), 4,
            FontFitOf(entry));
    }
    SelectFontEntry(FontRole::Body);
}

void LoadCommonResources() {
    platform::CentreNewHandles(true);
    WriteLog("");
    WriteLog("Loading : Common Objects");
    WriteLog("");
    WriteLog("Switching to Default Folder");
    WriteLog("");

    WriteLog("\tDefault Fonts");
    LoadFonts();

    WriteLog("\tDefault Icons");
    Services.Resources.Icons =
        platform::LoadImageStrip(CommonDataFile("icons.png"), 16, 16, 0, 64, platform::SmoothMaskedImage);
    Services.Resources.IconsSharp =
        platform::LoadImageStrip(CommonDataFile("icons.png"), 16, 16, 0, 64, platform::MaskedImage);

    WriteLog("\tLogos");
    Services.Resources.Logo = platform::LoadImageFile(CommonDataFile("logo.png"), platform::SmoothMaskedImage);
    Services.Resources.CommunityLogo = platform::LoadImageFile(CommonDataFile("Vexalo.png"), platform::SmoothMaskedImage);

    WriteLog("\tBadgeGet");
    Services.Resources.BadgeSound = platform::LoadSound(CommonDataFile("badgeget.wav"), 0);

    if (Services.Graphics.GraphicsOpened == 0) {
        if (ResourceHooks.ShowLoadingSplash) ResourceHooks.ShowLoadingSplash();
        Services.Graphics.GraphicsOpened = 1;
    }

    WriteLog("");
    WriteLog("Switching to Game Folder");

    Services.Resources.BadgesImage =
        platform::LoadImageStrip(GameDataFile("badges.png"), 64, 64, 0, 16, platform::SmoothMaskedImage);

    WriteLog("");
    WriteLog("Loading Sound effects");
    for (int n = 1; n <= 200; n++) {
        std::string path = GameDataFile(platform::ZeroPadded(n, 3) + ".wav");
        if (platform::PathKind(path) != platform::PathAbsent) {
            WriteLog("\tSFX(" + std::to_string(n) + ")");
            Services.Audio.Effects[n] = platform::LoadSound(path, 0);
        }
    }
    WriteLog("Sounds loaded");
    WriteLog("");

    LoadScores();
}
