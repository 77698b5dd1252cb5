// Reference frames: scripted runs of the whole program, drawn by the desktop
// renderer (under Xvfb) but timed by the headless back end's virtual clock and
// fed by its input script, so the same script gives the same pictures on every
// run. Each picture is compared with its reference in tests/fixtures/frames/.
//
// Tolerance: a pixel differs when one of its channels is more than
// ChannelTolerance levels away; a frame passes while at most
// DifferingShare of its pixels differ. A driver update that shifts shading
// by a level passes, a moved rectangle or a line of text does not.
//
// On a failure the frame got and a difference picture (differing pixels red
// over the dimmed reference) are written to <build>/frames/ and their paths
// printed. After an intended change, tools/frames (or ZANTHRO_UPDATE_FRAMES=1)
// rewrites the references; look at every one before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "game/game_hooks.h"
#include "platform/backend.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/shared_state.h"
#include "services/paths.h"
#include "shell/closing_screen.h"
#include "shell/game_hooks.h"
#include "shell/shell_test_support.h"
#include "shell/startup.h"
#include "shell/title_screen.h"

namespace {

namespace fs = std::filesystem;
using platform::headless::ScriptEvent;

constexpr int ChannelTolerance = 8;
constexpr double DifferingShare = 0.0005;  // 0.05 %: 240 pixels of 800 x 600

constexpr int KeyEscape = 27;
constexpr int KeyEnter = 13;
constexpr int KeySpace = 32;
constexpr int KeyRight = 39;
constexpr int KeyDown = 40;
constexpr int KeyZ = 90;
constexpr int KeyTab = 9;
constexpr int KeyF12 = 123;  // player 1's first button

bool Enabled(const char* variable) {
    const char* value = std::getenv(variable);
    return value && std::string(value) == "1";
}

// Forwards everything to the real display part and, just before presenting
// the frames it was asked for, saves the back buffer as a PNG.
class CapturingDisplay final : public platform::DisplayPart {
public:
    CapturingDisplay(std::shared_ptr<platform::DisplayPart> inner,
                     std::map<int, std::string> shots, int every, std::string prefix)
        : inner_(std::move(inner)), shots_(std::move(shots)), every_(every),
          prefix_(std::move(prefix)) {}

    void Present(bool waitVblank) override {
        ++frame_;
        auto shot = shots_.find(frame_);
        if (shot != shots_.end()) Save(shot->second);
        if (every_ > 0 && frame_ % every_ == 0) Save(prefix_ + "_" + std::to_string(frame_));
        inner_->Present(waitVblank);
    }

    std::vector<platform::DisplayMode> DisplayModes() override { return inner_->DisplayModes(); }
    bool OpenDisplay(int width, int height, int depth, int hertz) override {
        return inner_->OpenDisplay(width, height, depth, hertz);
    }
    void CloseDisplay() override { inner_->CloseDisplay(); }
    void SetWindowTitle(const std::string& title) override { inner_->SetWindowTitle(title); }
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
    void Clear(uint8_t r, uint8_t g, uint8_t b) override { inner_->Clear(r, g, b); }
    void DrawQuad(platform::Texture* texture, int blend,
                  const platform::Vertex corners[4]) override {
        inner_->DrawQuad(texture, blend, corners);
    }
    void CopyToTexture(platform::Texture& texture, int dstX, int dstY, int x, int y, int width,
                       int height) override {
        inner_->CopyToTexture(texture, dstX, dstY, x, y, width, height);
    }
    bool ReadPixels(int x, int y, int width, int height, uint32_t* argb) override {
        return inner_->ReadPixels(x, y, width, height, argb);
    }

private:
    void Save(const std::string& name) {
        platform::Pixmap picture =
            platform::GrabPixmap(0, 0, platform::DisplayWidth(), platform::DisplayHeight());
        if (picture) platform::SavePixmapAsPng(picture, GotFolder() + "/" + name + ".png", 9);
    }
    static std::string GotFolder() { return std::string(ZANTHRO_BINARY_DIR) + "/frames"; }

    std::shared_ptr<platform::DisplayPart> inner_;
    std::map<int, std::string> shots_;  // frame number (from 1) -> picture name
    int every_;
    std::string prefix_;
    int frame_ = 0;
};

struct Shot {
    int frame;         // the picture presented as this frame, counted from 1
    std::string name;  // tests/fixtures/frames/<name>.png
};

struct ScriptedRun {
    std::string name;
    std::vector<ScriptEvent> script;
    std::vector<Shot> shots;
};

class ReferenceFrames : public ::testing::TestWithParam<ScriptedRun> {
protected:
    void SetUp() override {
        const fs::path built = fs::path(ZANTHRO_BINARY_DIR) / "Files";
        ASSERT_TRUE(fs::is_directory(built / "243")) << "build the runtime_tree target first";
        files = fs::path(temp.Path()) / "Files";
        fs::copy(built, files, fs::copy_options::recursive);
        for (const char* leftover : {"Setup.ini", "Debug.txt"}) fs::remove(files / leftover);
        fs::path shipped = fs::path(ZANTHRO_SOURCE_DIR) / "data/Files/243/scores.dat";
        fs::remove(files / "243/scores.dat");
        if (fs::exists(shipped)) fs::copy_file(shipped, files / "243/scores.dat");
        fs::create_directories(fs::path(ZANTHRO_BINARY_DIR) / "frames");
    }

    // Runs the program in a child process with the desktop display part in
    // place of the headless one.
    int Run(const ScriptedRun& run) {
        std::map<int, std::string> shots;
        for (const Shot& shot : run.shots) shots[shot.frame] = shot.name;
        const char* every = std::getenv("ZANTHRO_FRAMES_EVERY");  // for writing new scripts
        int everyFrames = every ? std::atoi(every) : 0;
        const std::string root = temp.Path();
        return shelltest::RunInChild(
            [&] {
                PathFacts facts;
                facts.ProgramFolder = root;
                facts.XdgDataHome = root + "/xdg";
                facts.Home = root + "/home";
                facts.CanWrite = platform::FolderWritable;
                SetPathRoots(ChoosePathRoots(facts));
                auto headless =
                    std::make_shared<platform::headless::HeadlessBackend>(
                        platform::headless::Options{});
                platform::Backend parts = platform::headless::PartsOf(headless);
                parts.name = "desktop display, headless clock and script";
                parts.display = std::make_shared<CapturingDisplay>(
                    platform::desktop::CreateDisplay(), shots, everyFrames, run.name);
                platform::InstallBackend(parts);
                platform::ResetSharedState();
                for (const ScriptEvent& event : run.script) headless->Schedule(event);
                ClosingHooks.EndProcess = [](int code) { _exit(code); };
                GameHooks = GameHookTable{};
                InstallGameHooks();
                RunProgram();
            },
            240, 600);
    }

    TempFolder temp;
    fs::path files;
};

// Compares the picture got with its reference; on a difference writes the
// difference picture beside the one got and says where both are.
void Compare(const std::string& name) {
    const fs::path got = fs::path(ZANTHRO_BINARY_DIR) / "frames" / (name + ".png");
    const fs::path reference = fs::path(ZANTHRO_FIXTURES) / "frames" / (name + ".png");
    ASSERT_TRUE(fs::exists(got)) << name << ": the run never reached this frame";
    if (Enabled("ZANTHRO_UPDATE_FRAMES")) {
        fs::copy_file(got, reference, fs::copy_options::overwrite_existing);
        return;
    }
    platform::Pixmap a = platform::LoadPixmapFile(got.string());
    platform::Pixmap b = platform::LoadPixmapFile(reference.string());
    ASSERT_TRUE(a) << got;
    ASSERT_TRUE(b) << "no reference " << reference << "; the frame got is " << got;
    const int width = platform::PixmapWidth(a), height = platform::PixmapHeight(a);
    ASSERT_EQ(width, platform::PixmapWidth(b)) << name << ": got " << got;
    ASSERT_EQ(height, platform::PixmapHeight(b)) << name << ": got " << got;
    platform::Pixmap difference = platform::CreatePixmap(width, height);
    int64_t differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = platform::ReadPixel(a, x, y), q = platform::ReadPixel(b, x, y);
            int worst = 0;
            for (int shift : {0, 8, 16}) {
                int d = int((p >> shift) & 255) - int((q >> shift) & 255);
                worst = std::max(worst, std::abs(d));
            }
            uint32_t dim = 0xFF000000u | ((q >> 2) & 0x003F3F3Fu);
            if (worst > ChannelTolerance) ++differing;
            platform::WritePixel(difference, x, y, worst > ChannelTolerance ? 0xFFFF0000u : dim);
        }
    }
    const double share = double(differing) / (double(width) * height);
    if (share > DifferingShare) {
        const fs::path diff = fs::path(ZANTHRO_BINARY_DIR) / "frames" / (name + ".diff.png");
        platform::SavePixmapAsPng(difference, diff.string(), 6);
        ADD_FAILURE() << name << ": " << differing << " pixels (" << share * 100
                      << " %) differ by more than " << ChannelTolerance
                      << " levels\n  frame got:  " << got.string()
                      << "\n  difference: " << diff.string()
                      << "\n  reference:  " << reference.string();
    }
}

TEST_P(ReferenceFrames, MatchTheirReferences) {
    const ScriptedRun& run = GetParam();
    for (const Shot& shot : run.shots) fs::remove(fs::path(ZANTHRO_BINARY_DIR) / "frames" /
                                                  (shot.name + ".png"));
    EXPECT_EQ(Run(run), 0) << run.name;
    for (const Shot& shot : run.shots) Compare(shot.name);
}

std::vector<ScriptEvent> Press(int key, int frame) {
    return {{frame, ScriptEvent::KeyDown, key}, {frame + 1, ScriptEvent::KeyUp, key}};
}

std::vector<ScriptEvent> Join(std::initializer_list<std::vector<ScriptEvent>> parts) {
    std::vector<ScriptEvent> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}


constexpr int Forever = 1000000;  // frames: a key held for the rest of the run

std::vector<ScriptEvent> Hold(int key, int frame) {
    return {{frame, ScriptEvent::KeyDown, key}, {Forever, ScriptEvent::KeyUp, key}};
}

const ScriptedRun runs[] = {
    // The loading splash; a game started, a run to the right, the pause menu,
    // Quit, the name entry.
    {"one_game",
     Join({Press(KeyZ, 400), {{700, ScriptEvent::KeyDown, KeyRight}},
           {{760, ScriptEvent::KeyUp, KeyRight}}, Press(KeyEscape, 800), Press(KeyDown, 810),
           Press(KeySpace, 820),
           {{900, ScriptEvent::Text, 'A'}, {901, ScriptEvent::Text, 'd'},
            {902, ScriptEvent::Text, 'a'}},
           Press(KeyEnter, 910), Hold(KeyEscape, 1000)}),
     {{25, "loading_splash"}, {450, "game_started"}, {806, "pause_menu"}, {906, "name_entry"}}},
};

// Test names and failure messages show the run's name, not its bytes.
void PrintTo(const ScriptedRun& run, std::ostream* out) {
    *out << run.name;
}

INSTANTIATE_TEST_SUITE_P(Runs, ReferenceFrames, ::testing::ValuesIn(runs),
                         [](const auto& info) { return info.param.name; });

}  // namespace
