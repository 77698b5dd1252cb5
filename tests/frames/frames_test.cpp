// SPDX-License-Identifier: Zlib
// Reference frames: scripted runs of the whole program, drawn by the desktop
// renderer (under Xvfb) but timed by the headless back end's virtual clock and
// fed by its input script, so the same script gives the same pictures on every
// run. Each picture is compared with its reference in tests/fixtures/frames/.
// The runs, their shots and the tolerance are in reference_runs.h; the
// browser's test draws the same runs.
//
// On a failure the frame got and a difference picture (differing pixels red
// over the dimmed reference) are written to <build>/frames/ and their paths
// printed. After an intended change, the regenerate_frames target (or
// ZANTHRO_UPDATE_FRAMES=1) rewrites the references; look at every one before
// committing it.
//
// For writing a new script, ZANTHRO_FRAMES_EVERY=n saves every n-th frame to
// <build>/frames/ (reference_runs.cpp says more).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frames/reference_runs.h"
#include "framework/screens/built_tree.h"
#include "framework/screens/shell_test_support.h"

namespace {

namespace fs = std::filesystem;
using frames::ScriptedRun;
using frames::Shot;

std::string GotFolder() {
    return std::string(ZANTHRO_BINARY_DIR) + "/frames";
}

bool UpdatingReferences() {
    const char* value = std::getenv("ZANTHRO_UPDATE_FRAMES");
    return value && std::atoi(value) == 1;
}

class ReferenceFrames : public ::testing::TestWithParam<ScriptedRun> {
protected:
    void SetUp() override {
        files = shelltest::CopyBuiltTree(fs::path(ZANTHRO_BINARY_DIR) / "Files", temp.Path());
        ASSERT_FALSE(files.empty()) << "build the runtime_tree target first";
        if (!GetParam().scores.empty())
            fs::copy_file(fs::path(ZANTHRO_FIXTURES) / "frames" / GetParam().scores,
                          files / "243/scores.dat");
        fs::create_directories(GotFolder());
    }

    // Runs the program in a child process with the desktop display part in
    // place of the headless one.
    int Run(const ScriptedRun& run) {
        const std::string root = temp.Path();
        return shelltest::RunInChild(
            [&] { frames::RunScripted(run, root, GotFolder(), [](int code) { _exit(code); }); },
            120, 600);
    }

    TempFolder temp;
    fs::path files;
};

// Compares the picture got with its reference; on a difference says where
// the frame got and the difference picture are.
void Compare(const Shot& shot) {
    const std::string& name = shot.name;
    const fs::path got = fs::path(GotFolder()) / (name + ".png");
    const fs::path reference = fs::path(ZANTHRO_FIXTURES) / "frames" / (name + ".png");
    ASSERT_TRUE(fs::exists(got)) << name << ": the run never reached this frame";
    if (UpdatingReferences()) {
        fs::copy_file(got, reference, fs::copy_options::overwrite_existing);
        return;
    }
    const fs::path diff = fs::path(GotFolder()) / (name + ".diff.png");
    const frames::FrameComparison result =
        frames::CompareFrame(shot, got.string(), reference.string(), diff.string());
    ASSERT_TRUE(result.problem.empty()) << name << ": " << result.problem;
    if (!result.Matches()) {
        ADD_FAILURE() << name << ": " << result.differing << " pixels (" << result.share * 100
                      << " %) differ by more than " << frames::ChannelTolerance
                      << " levels\n  frame got:  " << got.string()
                      << "\n  difference: " << diff.string()
                      << "\n  reference:  " << reference.string();
    }
}

TEST_P(ReferenceFrames, MatchTheirReferences) {
    const ScriptedRun& run = GetParam();
    for (const Shot& shot : run.shots) fs::remove(fs::path(GotFolder()) / (shot.name + ".png"));
    EXPECT_EQ(Run(run), 0) << run.name;
    for (const Shot& shot : run.shots) Compare(shot);
}

INSTANTIATE_TEST_SUITE_P(Runs, ReferenceFrames, ::testing::ValuesIn(frames::ReferenceRuns()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
