// SPDX-License-Identifier: Zlib
// The scripted runs behind the reference frames, shared by the native test
// (tests/frames/frames_test.cpp) and the browser's (tests/web/): each run's
// input script and the frames it keeps, the run itself on the headless clock
// and script with the real display part drawing, and the rule that compares
// a frame got with its reference.
//
// Tolerance: a pixel differs when one of its channels is more than
// ChannelTolerance levels away; a frame passes while at most
// DifferingShare of its pixels differ. A driver update that shifts shading
// by a level passes, a moved rectangle or a line of text does not.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "framework/screens/input_script.h"

namespace frames {

constexpr int ChannelTolerance = 8;
constexpr double DifferingShare = 0.0005;  // 0.05 %: 240 pixels of 800 x 600

// A rectangle of the picture, in real pixels.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool Holds(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

struct Shot {
    int frame;         // the picture presented as this frame, counted from 1
    std::string name;  // tests/fixtures/frames/<name>.png
    // Left out of the comparison: what differs from machine to machine.
    std::vector<Area> ignored = {};
};

struct ScriptedRun {
    std::string name;
    shelltest::Script script;
    std::vector<Shot> shots;
    // A scores.dat under tests/fixtures/frames/ the run starts with; none when empty.
    std::string scores = "";
};

// Test names and failure messages show the run's name, not its bytes.
void PrintTo(const ScriptedRun& run, std::ostream* out);

// Every run, in the order the references were made.
const std::vector<ScriptedRun>& ReferenceRuns();

// Runs the whole program in this process: the player's files and the data
// under root/Files/ (a copy of the built tree, made by the caller), the
// headless clock and `run`'s script, the real display part drawing only the
// frames that lead up to a shot, each shot saved as gotFolder/<name>.png.
// The program ends through endProcess. afterFrame, when given, is called
// after each frame is presented, with its number.
void RunScripted(const ScriptedRun& run, const std::string& root, const std::string& gotFolder,
                 void (*endProcess)(int code), void (*afterFrame)(int frame) = nullptr);

struct FrameComparison {
    std::string problem;  // why no comparison could be made; empty when it was
    int width = 0, height = 0;
    int64_t differing = 0;  // pixels beyond the tolerance, ignored areas left out
    double share = 0;       // of all pixels
    bool Matches() const { return problem.empty() && share <= DifferingShare; }
};

// Compares the frame got with its reference; when they do not match, a
// difference picture (differing pixels red over the dimmed reference) is
// written to `difference`.
FrameComparison CompareFrame(const Shot& shot, const std::string& got,
                             const std::string& reference, const std::string& difference);

}  // namespace frames
