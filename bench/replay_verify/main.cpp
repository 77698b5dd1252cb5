// SPDX-License-Identifier: Zlib
// Measures how fast --verify replays recorded games: the start-up once, then
// each game replayed several times on the headless back end, in frames of
// play per second of real and processor time, and what a three-minute game
// (10800 frames) costs at that rate. The goal is well under a second.
// Usage: replay_verify_bench [rounds [file...]]  (default: 5 rounds of the
// recorded games under tests/fixtures/replays/, with build/Files as data)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/paths.h"
#include "game/replay_commands.h"
#include "platform/headless/headless.h"

namespace {

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

double RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<std::string> files(argv + std::min(argc, 2), argv + argc);
    if (files.empty()) {
        const std::filesystem::path folder =
            std::filesystem::path(ZANTHRO_SOURCE_DIR) / "tests/fixtures/replays";
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".rpl") files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
    }
    const std::string data = std::string(ZANTHRO_BINARY_DIR) + "/Files/";
    SetPathRoots({data, data});
    platform::headless::Install({});

    std::FILE* quiet = std::fopen("/dev/null", "w");
    double real = RealSeconds(), cpu = CpuSeconds();
    if (!StartVerifying(stderr)) return 1;
    std::printf("start-up: %.3f s real, %.3f s processor\n", RealSeconds() - real,
                CpuSeconds() - cpu);

    int64_t frames = 0;
    bool allMatch = true;
    real = RealSeconds();
    cpu = CpuSeconds();
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& file : files) {
            int32_t played = 0;
            allMatch = VerifyReplay(file, round == 0 ? stdout : quiet, played) && allMatch;
            frames += played;
        }
    }
    real = RealSeconds() - real;
    cpu = CpuSeconds() - cpu;
    std::fclose(quiet);
    std::printf("%lld frames in %.3f s real, %.3f s processor: %.0f frames/s real, %.0f frames/s "
                "processor\n",
                static_cast<long long>(frames), real, cpu, frames / real, frames / cpu);
    std::printf("a 3-minute game (10800 frames): %.1f ms real, %.1f ms processor\n",
                10800.0 / (frames / real) * 1e3, 10800.0 / (frames / cpu) * 1e3);
    return allMatch ? 0 : 1;
}
