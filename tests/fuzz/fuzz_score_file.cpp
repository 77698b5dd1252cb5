// SPDX-License-Identifier: Zlib
// scores.dat read, written and read again: the second reading must give the
// same records in the same order.
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "scores/score_store.h"

namespace {
std::vector<std::pair<std::string, std::string>> StoredLines() {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const Scores& record : ScoreStore.ScoreList)
        lines.emplace_back(ScoreFirstLine(record) + "#" + record.Name, ScoreSecondLine(record));
    return lines;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Backend();
    const std::string path = fuzz::AsFile("scores.dat", data, size);
    ResetScoreStore();
    FUZZ_CHECK(ReadScoreFile(path));
    const auto first = StoredLines();
    const std::string again = fuzz::Scratch() + "/again.dat";
    FUZZ_CHECK(WriteScoreFile(again));
    ResetScoreStore();
    FUZZ_CHECK(ReadScoreFile(again));
    FUZZ_CHECK(StoredLines() == first);
    return 0;
}
