// SPDX-License-Identifier: Zlib
// The scripted runs behind the reference frames: their input scripts and
// shots, the run on the headless clock with the real display part drawing,
// and the comparison of a frame with its reference.
//
// Only the frames just before a shot are rasterised: the game's logic runs
// on every frame, but the others are presented blank, so a scripted game of
// several minutes costs little more than its headless run. For writing a new
// script, ZANTHRO_FRAMES_EVERY=n saves every n-th frame (all drawn) to
// <got folder>/<run>_<frame>.png, from frame ZANTHRO_FRAMES_FROM (default 1)
// to ZANTHRO_FRAMES_TO (default the end).
#include "frames/reference_runs.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/game_hooks.h"
#include "framework/base/paths.h"
#include "framework/screens/closing_screen.h"
#include "framework/screens/input_script.h"
#include "framework/screens/startup.h"
#include "game/game_hooks.h"
#include "platform/backend.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/shared_state.h"
#include "platform/system.h"

namespace frames {

namespace {

using namespace platform;  // the key codes
using platform::headless::ScriptEvent;
using shelltest::Click;
using shelltest::Hold;
using shelltest::Join;
using shelltest::MoveMouse;
using shelltest::Press;
using shelltest::Script;
using shelltest::Type;

int EnvironmentNumber(const char* variable, int otherwise) {
    const char* value = std::getenv(variable);
    return value && *value ? std::atoi(value) : otherwise;
}

// Frames drawn before each shot. Every screen clears and redraws its whole
// frame, so one would do; the margin covers the pause menu, whose picture is
// the game frame it copied when it opened.
constexpr int DrawnBeforeShot = 10;

// Forwards everything to the real display part, draws only the frames that
// lead up to a shot, and saves the back buffer as a PNG just before
// presenting a shot's frame.
class CapturingDisplay final : public platform::DisplayPart {
public:
    CapturingDisplay(std::shared_ptr<platform::DisplayPart> inner, const ScriptedRun& run,
                     std::string folder, void (*afterFrame)(int))
        : inner_(std::move(inner)), run_(run), folder_(std::move(folder)), afterFrame_(afterFrame) {
        every_ = EnvironmentNumber("ZANTHRO_FRAMES_EVERY", 0);
        everyFrom_ = EnvironmentNumber("ZANTHRO_FRAMES_FROM", 1);
        everyTo_ = EnvironmentNumber("ZANTHRO_FRAMES_TO", 1 << 30);
        drawing_ = Drawn(1);
    }

    void Present(bool waitVblank) override {
        ++frame_;
        for (const Shot& shot : run_.shots)
            if (shot.frame == frame_) Save(shot.name);
        if (every_ > 0 && frame_ >= everyFrom_ && frame_ <= everyTo_ && frame_ % every_ == 0)
            Save(run_.name + "_" + std::to_string(frame_));
        inner_->Present(waitVblank);
        drawing_ = Drawn(frame_ + 1);
        if (afterFrame_) afterFrame_(frame_);
    }

    void Clear(uint8_t r, uint8_t g, uint8_t b) override {
        if (drawing_) inner_->Clear(r, g, b);
    }
    void DrawQuad(platform::Texture* texture, platform::BlendMode blend,
                  const platform::Vertex corners[4]) override {
        if (drawing_) inner_->DrawQuad(texture, blend, corners);
    }

    std::vector<platform::DisplayMode> DisplayModes() override { return inner_->DisplayModes(); }
    bool OpenDisplay(int width, int height, int depth, int hertz) override {
        return inner_->OpenDisplay(width, height, depth, hertz);
    }
    void CloseDisplay() override { inner_->CloseDisplay(); }
    void SetWindowTitle(const std::string& title) override { inner_->SetWindowTitle(title); }
    void SetWindowIcon(int width, int height, const uint32_t* argb) override {
        inner_->SetWindowIcon(width, height, argb);
    }
    void SetPointerVisible(bool visible) override { inner_->SetPointerVisible(visible); }
    void WarpPointer(int realX, int realY) override { inner_->WarpPointer(realX, realY); }
    platform::TextureRef CreateTexture(int width, int height, const uint32_t* argb, bool filtered,
                                       bool mipmapped) override {
        return inner_->CreateTexture(width, height, argb, filtered, mipmapped);
    }
    void UpdateTexture(platform::Texture& texture, int x, int y, int width, int height,
                       const uint32_t* argb) override {
        inner_->UpdateTexture(texture, x, y, width, height, argb);
    }
    void SetVirtualSize(int width, int height) override { inner_->SetVirtualSize(width, height); }
    void CopyToTexture(platform::Texture& texture, int dstX, int dstY, int x, int y, int width,
                       int height) override {
        inner_->CopyToTexture(texture, dstX, dstY, x, y, width, height);
    }
    bool ReadPixels(int x, int y, int width, int height, uint32_t* argb) override {
        return inner_->ReadPixels(x, y, width, height, argb);
    }

private:
    // Whether frame `frame` is rasterised: a shot (or a saved frame of the
    // ZANTHRO_FRAMES_EVERY range) follows within DrawnBeforeShot frames.
    bool Drawn(int frame) const {
        for (const Shot& shot : run_.shots)
            if (frame <= shot.frame && frame >= shot.frame - DrawnBeforeShot) return true;
        return every_ > 0 && frame >= everyFrom_ - DrawnBeforeShot && frame <= everyTo_;
    }

    void Save(const std::string& name) {
        platform::Pixmap picture =
            platform::GrabPixmap(0, 0, platform::DisplayWidth(), platform::DisplayHeight());
        if (picture) platform::SavePixmapAsPng(picture, folder_ + "/" + name + ".png", 9);
    }

    std::shared_ptr<platform::DisplayPart> inner_;
    const ScriptedRun& run_;
    std::string folder_;
    void (*afterFrame_)(int);
    int every_ = 0, everyFrom_ = 1, everyTo_ = 0;
    int frame_ = 0;  // frames presented
    bool drawing_ = true;
};

// The title screen is up and has slid into place by this frame (the engine
// test and the splash come first).
constexpr int TitleReady = 380;

// The virtual-screen places the title screen's scripts point at (1280 x 960).
constexpr int FirstRowY = 532;     // the score table's first row
constexpr int BadgeRowY = 484;     // the detail box's badge icons
constexpr int BadgeX(int badge) {  // the centre of badge n's icon
    return 966 + (badge - 1) * 20;
}

// The debug overlay's memory figures (the numbers after "Collection : " and
// "Used Memory : ") are the allocator's: they differ from run to run.
const std::vector<Area> MemoryFigures = {{100, 24, 200, 14}, {110, 38, 250, 18}};

// One game on Easy with the shipped data: the loading splash and the engine
// test, a game started, a run to the right, the pause menu, Quit, the name
// entry, Escape on the title screen and the closing screen's thank-you page.
Script OneGame() {
    Script s;
    Press(s, KeyZ, 400, 1);
    Press(s, KeyRight, 700, 60);
    Press(s, KeyEscape, 800, 1);
    Press(s, KeyDown, 810, 1);
    Press(s, KeySpace, 820, 1);
    Type(s, "Ada", 900);
    Press(s, KeyReturn, 910, 1);
    return Join({s, Hold(KeyEscape, 1000)});
}

// The title screen over fourteen Easy games: a row under the pointer with its
// detail box, a clicked row with a badge's tooltip and a screenshot's notice,
// the debug overlay, then the settings panel with an option under the
// pointer, a binding captured and a volume slider dragged; last the
// thank-you box in its other shade (it changes every five seconds) beside
// the detail box of the row still pinned by the click.
Script TitleAndSettings() {
    Script s;
    MoveMouse(s, 1100, FirstRowY, TitleReady);
    Click(s, KeyMouseLeft, TitleReady + 20);
    MoveMouse(s, BadgeX(13), BadgeRowY, TitleReady + 30);
    Press(s, KeyF11, TitleReady + 30, 1);  // a screenshot, and its notice
    Press(s, KeyF12, TitleReady + 60, 1);
    Press(s, KeyF12, TitleReady + 80, 1);
    Press(s, KeyTab, TitleReady + 200, 1);
    MoveMouse(s, 140, 76, TitleReady + 215);  // the full-screen option
    MoveMouse(s, 740, 70, TitleReady + 230);  // player 3's Up box
    Press(s, KeyW, TitleReady + 240, 10);
    MoveMouse(s, 1040, 96, TitleReady + 260);  // the master volume slider
    Click(s, KeyMouseLeft, TitleReady + 265, 20);
    MoveMouse(s, 1070, 96, TitleReady + 270);
    Press(s, KeyTab, TitleReady + 300, 1);
    MoveMouse(s, 640, 420, TitleReady + 310);
    return Join({s, Hold(KeyEscape, TitleReady + 440)});
}

// An Easy game that wanders about (the same wander as the recorded game of
// the replay tests, played on): the costume with a chain of followers, then
// a badge's notice; the close button ends it.
Script EasyWander() {
    Script s;
    Press(s, KeyZ, 420);
    shelltest::Wander(s, 13, 500, 9300);
    s.push_back({9300, ScriptEvent::Close});
    return Join({s, Hold(KeyReturn, 9302)});
}

// A Hard game jumping on the spot until the ghosts have taken every life:
// a ghost's hit and "Game Over"; then a name and Escape on the title screen.
Script HardUntilGameOver() {
    Script s;
    Press(s, KeyUp, 395);  // Easy wraps round to Hard
    Press(s, KeyZ, 420);
    for (int f = 500; f < 2700; f += 61) Press(s, KeyZ, f, 20);
    Type(s, "Vel", 2800);
    Press(s, KeyReturn, 2810, 1);
    return Join({s, Hold(KeyEscape, 2900)});
}

}  // namespace

void PrintTo(const ScriptedRun& run, std::ostream* out) {
    *out << run.name;
}

const std::vector<ScriptedRun>& ReferenceRuns() {
    static const std::vector<ScriptedRun> runs = {
    {"one_game",
     OneGame(),
     {{1, "loading_splash"},
      {25, "engine_test"},
      {450, "game_started"},
      {806, "pause_menu"},
      {906, "name_entry"},
      {1001, "closing_screen"}}},
    {"title_and_settings",
     TitleAndSettings(),
     {{TitleReady + 10, "score_table"},
      {TitleReady + 40, "badge_and_notice"},
      {TitleReady + 65, "debug_overlay", MemoryFigures},
      {TitleReady + 220, "settings_graphics"},
      {TitleReady + 245, "settings_binding"},
      {TitleReady + 280, "settings_audio"},
      {TitleReady + 400, "thank_you_box"}},
     "scores.dat"},
    {"easy_wander", EasyWander(), {{7650, "costume_chain"}, {9135, "badge_notice"}}},
    {"hard_game_over", HardUntilGameOver(), {{1046, "ghost_hit"}, {2600, "game_over"}}},
};
    return runs;
}

void RunScripted(const ScriptedRun& run, const std::string& root, const std::string& gotFolder,
                 void (*endProcess)(int code), void (*afterFrame)(int frame)) {
    // The folders are named after the game, so it introduces itself first.
    InstallGameIdentity();
    PathFacts facts;
    facts.ProgramFolder = root;
    facts.XdgDataHome = root + "/xdg";
    facts.Home = root + "/home";
    facts.CanWrite = platform::FolderWritable;
    SetPathRoots(ChoosePathRoots(facts));
    auto headless =
        std::make_shared<platform::headless::HeadlessBackend>(platform::headless::Options{});
    platform::Backend parts = platform::headless::PartsOf(headless);
    parts.name = "desktop display, headless clock and script";
    parts.display =
        std::make_shared<CapturingDisplay>(platform::desktop::CreateDisplay(), run, gotFolder,
                                           afterFrame);
    platform::InstallBackend(parts);
    platform::ResetSharedState();
    for (const ScriptEvent& event : run.script) headless->Schedule(event);
    ClosingHooks.EndProcess = endProcess;
    GameHooks = GameHookTable{};
    InstallGameHooks();
    RunProgram();
}

FrameComparison CompareFrame(const Shot& shot, const std::string& got,
                             const std::string& reference, const std::string& difference) {
    FrameComparison result;
    platform::Pixmap a = platform::LoadPixmapFile(got);
    platform::Pixmap b = platform::LoadPixmapFile(reference);
    if (!a) {
        result.problem = "the frame got cannot be read: " + got;
        return result;
    }
    if (!b) {
        result.problem = "no reference " + reference + "; the frame got is " + got;
        return result;
    }
    const int width = platform::PixmapWidth(a), height = platform::PixmapHeight(a);
    result.width = width;
    result.height = height;
    if (width != platform::PixmapWidth(b) || height != platform::PixmapHeight(b)) {
        result.problem = "got " + std::to_string(width) + " x " + std::to_string(height) +
                         ", the reference is " + std::to_string(platform::PixmapWidth(b)) +
                         " x " + std::to_string(platform::PixmapHeight(b));
        return result;
    }
    platform::Pixmap picture = platform::CreatePixmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = platform::ReadPixel(a, x, y), q = platform::ReadPixel(b, x, y);
            int worst = 0;
            for (int shift : {0, 8, 16}) {
                int d = int((p >> shift) & 255) - int((q >> shift) & 255);
                worst = std::max(worst, std::abs(d));
            }
            const bool ignored = std::any_of(shot.ignored.begin(), shot.ignored.end(),
                                             [&](const Area& area) { return area.Holds(x, y); });
            const bool differs = worst > ChannelTolerance && !ignored;
            uint32_t dim = 0xFF000000u | ((q >> 2) & 0x003F3F3Fu);
            if (differs) ++result.differing;
            platform::WritePixel(picture, x, y, differs ? 0xFFFF0000u : dim);
        }
    }
    result.share = double(result.differing) / (double(width) * height);
    if (result.share > DifferingShare) platform::SavePixmapAsPng(picture, difference, 6);
    return result;
}

}  // namespace frames
