// SPDX-License-Identifier: Zlib
// Measures the processor time of drawing the high-score panel on the headless
// back end when scores.dat held thousands of games: the first frame (which
// trims the shown difficulty to its 50 newest and 25 best games) and the
// frames after it, with many games of the other difficulties still stored.
// A frame of the title screen has about 16 ms; the panel should take well
// under 1 ms of it.
// Usage: score_table_bench [games per difficulty] [frames]
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "framework/base/draw_helpers.h"
#include "framework/screens/end_frame.h"
#include "framework/screens/score_table.h"
#include "framework/services/badges.h"
#include "framework/services/score_store.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace {

double CpuMillis() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    int games = argc > 1 ? std::atoi(argv[1]) : 5000;
    int frames = argc > 2 ? std::atoi(argv[2]) : 1000;
    if (games < 1) games = 1;
    if (frames < 1) frames = 1;

    platform::headless::Install({});
    platform::OpenDisplay(1024, 768, 0, 60, 0);
    platform::SetVirtualScreen(1280, 960);
    ResetSpriteTables();
    FillBadgeTables();

    // Newest first, the three difficulties interleaved, scores scattered.
    int64_t timestamp = 64547245800;
    for (int i = 0; i < games; i++) {
        for (int mode = 0; mode < 3; mode++) {
            Scores s;
            s.Score = (i * 7919 + mode * 104729) % 100000;
            s.GameMode = static_cast<Difficulty>(mode);
            s.Timestamp = timestamp--;
            s.Name = "Player " + std::to_string(i % 97);
            s.Badges = i % 16384;
            Services.ScoreStore.ScoreList.push_back(s);
        }
    }
    // Hovering the list keeps the detail box and its badge row drawn.
    Base.Frame.MouseX = 1280 - 328 + 10;
    Base.Frame.MouseY = 960 - 10 - 426 + 20;

    double start = CpuMillis();
    ClearFrame();
    DrawScoreTable(320, 0, 0, 0);
    double first = CpuMillis() - start;
    size_t kept = Services.ScoreStore.ScoreList.size();

    start = CpuMillis();
    for (int f = 0; f < frames; f++) {
        ClearFrame();
        DrawScoreTable(320, 0, 0, 0);
    }
    double steady = (CpuMillis() - start) / frames;

    std::printf("games per difficulty: %d, stored after the first frame: %zu (%d at the others)\n",
                games, kept, 2 * games);
    std::printf("first frame (ranking, graph, trimming): %.3f ms\n", first);
    std::printf("later frames: %.4f ms each over %d frames\n", steady, frames);
    return 0;
}
