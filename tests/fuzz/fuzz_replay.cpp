// SPDX-License-Identifier: Zlib
// Replay files: whatever the bytes, the reader answers with a replay or a
// reason, never a crash or a hang; a replay it accepts is within the bounds the
// player of replays relies on, and encodes back to bytes that read the same.
#include "framework/base/replay_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Replay replay;
    const std::string problem = ParseReplay(data, size, replay);
    if (!problem.empty()) return 0;
    FUZZ_CHECK(replay.difficulty >= 0 && replay.difficulty <= 2);
    FUZZ_CHECK(replay.viewWidth > 0 && replay.viewHeight > 0);
    for (size_t i = 1; i < replay.seeds.size(); ++i)
        FUZZ_CHECK(replay.seeds[i].frame >= replay.seeds[i - 1].frame);

    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    Replay again;
    FUZZ_CHECK(ParseReplay(bytes.data(), bytes.size(), again).empty());
    FUZZ_CHECK(again.programVersion == replay.programVersion);
    FUZZ_CHECK(again.levelChecksum == replay.levelChecksum);
    FUZZ_CHECK(again.date == replay.date);
    FUZZ_CHECK(again.timestamp == replay.timestamp);
    FUZZ_CHECK(again.difficulty == replay.difficulty);
    FUZZ_CHECK(again.finalScore == replay.finalScore);
    FUZZ_CHECK(again.quit == replay.quit);
    FUZZ_CHECK(again.controls == replay.controls);
    FUZZ_CHECK(again.seeds.size() == replay.seeds.size());
    for (size_t i = 0; i < replay.seeds.size(); ++i) {
        FUZZ_CHECK(again.seeds[i].frame == replay.seeds[i].frame);
        FUZZ_CHECK(again.seeds[i].seed == replay.seeds[i].seed);
    }
    return 0;
}
