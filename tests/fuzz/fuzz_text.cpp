// SPDX-License-Identifier: Zlib
// The text helpers the readers use on file contents: lines read from a file,
// numbers read from text, and fields split at a delimiter.
#include "framework/base/draw_helpers.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Backend();
    platform::Stream stream = platform::OpenForReading(fuzz::AsFile("text.txt", data, size));
    FUZZ_CHECK(stream != nullptr);
    size_t lines = 0;
    while (!platform::Eof(stream)) {
        const std::string line = platform::ReadLine(stream);
        FUZZ_CHECK(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
        FUZZ_CHECK(++lines <= size + 1);
        platform::TextToInt(line);
        platform::TextToInt64(line);
        platform::TrimText(line);
        platform::UpperText(line);
        for (const char* delimiter : {"|", "=", ",", ""})
            for (int n = -1; n <= 9; ++n) GetField(line, delimiter, n);
        const int bar = platform::FindText(line, "|");
        FUZZ_CHECK(bar >= 0 && bar <= int(line.size()));
        platform::SubText(line, bar, 3);
    }
    platform::CloseStream(stream);
    return 0;
}
