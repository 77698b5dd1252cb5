// SPDX-License-Identifier: Zlib
// What the fuzz targets share: a scratch folder per process where each input
// becomes a file (the readers take paths, as the program gives them), the
// headless back end with a display and a sound device open, and the check that
// turns a broken promise into a finding.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

namespace fuzz {

inline const std::string& Scratch() {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zanthro-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

// The input as the file `name` in the scratch folder; its full path.
inline std::string AsFile(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = Scratch() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

// Once per process: the headless back end, a 640 x 480 display, sound.
inline platform::headless::HeadlessBackend& Backend() {
    static platform::headless::HeadlessBackend* backend = [] {
        auto* installed = &platform::headless::Install({});
        platform::OpenDisplay(640, 480, 0, 60, 2);
        platform::SelectAudioBackEnd("OpenAL");
        return installed;
    }();
    return *backend;
}

// A promise the code under test broke: reported like a crash, so libFuzzer
// keeps the input.
#define FUZZ_CHECK(condition)                                                         \
    do {                                                                              \
        if (!(condition)) {                                                           \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, \
                         __LINE__);                                                   \
            std::abort();                                                             \
        }                                                                             \
    } while (0)

}  // namespace fuzz
