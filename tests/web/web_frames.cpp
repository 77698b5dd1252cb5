// SPDX-License-Identifier: Zlib
// The reference-frame runs drawn in the browser: one scripted run (named on
// the command line) on the headless clock, drawn by the browser's display
// part (WebGL 2), each shot compared with its reference frame (packaged at
// /reference) by the same rule as the native test. Prints a line for each
// shot, then a summary; exits 0 when every shot matches.
//
//   web_frames <run>      (the page tests/web/frames.html calls it)
//
// The shots and difference pictures stay in the browser's memory under
// /got/ for the test to fetch.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <emscripten.h>

#include "frames/reference_runs.h"
#include "framework/screens/built_tree.h"

namespace {

namespace fs = std::filesystem;

const frames::ScriptedRun* currentRun = nullptr;
const char* const GotFolder = "/got";
const char* const ReferenceFolder = "/reference";

// Shots that differ from the native frames only where two correct GL
// rasterisers may disagree, more than the common tolerance is made for:
// each is held to a ceiling of its own here, a little above what it shows,
// so that a real fault (a shifted or recoloured picture) still fails.
struct LooserShot {
    const char* name;
    double share;  // of the pixels that may differ
    const char* reason;
};
const LooserShot LooserShots[] = {
    // The paused game's picture is drawn turned by a tenth of a degree per
    // frame and stretched by the wobble, sampled texel by texel (no
    // filtering): a pixel whose centre falls within a rounding error of a
    // texel's edge takes the texel on the other side. About 0.15 % of the
    // pixels, single ones scattered over the picture, no shift in colour.
    {"pause_menu", 0.003, "the turned snapshot's nearest-texel sampling"},
    // The binding boxes' and sliders' rims lie on whole virtual pixels, which
    // at 800 x 600 fall exactly on the centres of every fifth row and column
    // of real pixels; the browser's rasteriser takes the other side of such
    // an edge than the desktop's, so a rim moves by one pixel. 0.055-0.057 %
    // of the pixels, nearly all on those rows and columns.
    {"settings_graphics", 0.001, "rim edges exactly on pixel centres"},
    {"settings_binding", 0.001, "rim edges exactly on pixel centres"},
    {"settings_audio", 0.001, "rim edges exactly on pixel centres"},
};

const LooserShot* LooserShotNamed(const std::string& shot) {
    for (const LooserShot& looser : LooserShots)
        if (shot == looser.name) return &looser;
    return nullptr;
}

// The run's program has ended: each shot compared, then the process ends.
void CompareAndEnd(int code) {
    int matching = 0;
    const int shots = static_cast<int>(currentRun->shots.size());
    for (const frames::Shot& shot : currentRun->shots) {
        const std::string got = std::string(GotFolder) + "/" + shot.name + ".png";
        std::error_code error;
        if (!fs::exists(got, error)) {
            std::printf("frame %s: not drawn (the run never reached frame %d)\n",
                        shot.name.c_str(), shot.frame);
            continue;
        }
        const frames::FrameComparison result =
            frames::CompareFrame(shot, got, std::string(ReferenceFolder) + "/" + shot.name + ".png",
                                 std::string(GotFolder) + "/" + shot.name + ".diff.png");
        if (!result.problem.empty()) {
            std::printf("frame %s: %s\n", shot.name.c_str(), result.problem.c_str());
            continue;
        }
        const LooserShot* looser = LooserShotNamed(shot.name);
        std::string verdict = result.Matches() ? "matches" : "DIFFERS";
        if (!result.Matches() && looser && result.share <= looser->share) {
            char within[160];
            std::snprintf(within, sizeof within, "within the %.2f %% allowed here (%s)",
                          looser->share * 100, looser->reason);
            verdict = within;
        }
        std::printf("frame %s: %lld pixels (%.3f %%) differ by more than %d levels: %s\n",
                    shot.name.c_str(), static_cast<long long>(result.differing),
                    result.share * 100, frames::ChannelTolerance, verdict.c_str());
        if (verdict != "DIFFERS") ++matching;
    }
    std::printf("frames: %d of %d match (run %s, program ended with %d)\n", matching, shots,
                currentRun->name.c_str(), code);
    std::fflush(stdout);
    std::exit(code != 0 ? code : (matching == shots ? 0 : 1));
}

// The run goes on without the headless clock ever waiting; now and then the
// page's thread is handed back to the browser so that it stays responsive
// and the progress reaches the page.
void AfterFrame(int frame) {
    if (frame % 100 != 0) return;
    std::printf("at frame %d\n", frame);
    std::fflush(stdout);
    emscripten_sleep(0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string wanted = argc == 2 ? argv[1] : "";
    for (const frames::ScriptedRun& run : frames::ReferenceRuns())
        if (run.name == wanted) currentRun = &run;
    if (!currentRun) {
        std::string names;
        for (const frames::ScriptedRun& run : frames::ReferenceRuns()) names += " " + run.name;
        std::fprintf(stderr, "usage: web_frames <run>; the runs:%s\n", names.c_str());
        return 2;
    }
    const std::string root = "/runs/" + wanted;
    std::error_code error;
    fs::create_directories(root, error);
    const fs::path files = shelltest::CopyBuiltTree("/Files", root);
    if (files.empty()) {
        std::fprintf(stderr, "web_frames: cannot copy the game data from /Files to %s\n", root.c_str());
        return 1;
    }
    if (!currentRun->scores.empty())
        fs::copy_file(fs::path(ReferenceFolder) / currentRun->scores, files / "243/scores.dat",
                      error);
    fs::create_directories(GotFolder, error);
    if (error) {
        std::fprintf(stderr, "web_frames: %s\n", error.message().c_str());
        return 1;
    }
    frames::RunScripted(*currentRun, root, GotFolder, CompareAndEnd, AfterFrame);
    return 0;
}
