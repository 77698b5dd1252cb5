// SPDX-License-Identifier: Zlib
// scores.dat read, written and read again: the second reading must give the
// same records in the same order, unless what was written goes over the
// reader's budgets (then the reader says it did not read it whole).
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "framework/services/score_store.h"
#include "fuzz_support.h"

namespace {
std::vector<std::pair<std::string, std::string>> StoredLines() {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const Scores& record : Services.ScoreStore.ScoreList)
        lines.emplace_back(ScoreFirstLine(record) + "#" + record.Name, ScoreSecondLine(record));
    return lines;
}
// True when the file is larger than the reader reads or has a longer line.
bool OverTheBudgets(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (int64_t(bytes.size()) > MaxScoreFileBytes) return true;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        if (end - start > size_t(MaxScoreLineLength)) return true;
        start = end + 2;
    }
    return false;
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
    ScoreFileContents written;
    FUZZ_CHECK(ReadScoreContents(again, written));
    // Records read from a damaged file can be written back longer than they
    // were read (missing fields become "0"): past a budget, not read whole.
    // Anything else the program writes reads back as it was written.
    if (written.Damaged) {
        FUZZ_CHECK(OverTheBudgets(again));
        return 0;
    }
    ResetScoreStore();
    FUZZ_CHECK(ReadScoreFile(again));
    FUZZ_CHECK(StoredLines() == first);
    return 0;
}
