// SPDX-License-Identifier: Zlib
// Setup.ini as the program reads it at start-up, then saved, read and saved
// again: once the program has written the file, it reads back to itself.
// (The first save may differ from what was read: the writer leaves out a
// control set to 0, so its default comes back at the next start.)
#include <algorithm>
#include <vector>

#include "framework/base/input_mapping.h"
#include "framework/base/paths.h"
#include "framework/base/setup_file.h"
#include "fuzz_support.h"
#include "platform/shared_state.h"

namespace {
// As a fresh start of the program reads it: default settings and bindings,
// the audio driver list not yet fetched.
void FreshLoad() {
    platform::ResetAudioState();
    SetDefaultSettings();
    SetDefaultKeyMap();
    LoadSetup();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Backend();
    SetPathRoots({fuzz::Scratch() + "/", fuzz::Scratch() + "/"});
    const std::string path = fuzz::AsFile(SetupFileName, data, size);
    FreshLoad();
    FUZZ_CHECK(WriteSetupFile(path));
    FreshLoad();
    const std::vector<std::string> first = SetupFileLines();
    FUZZ_CHECK(WriteSetupFile(path));
    FreshLoad();
    const std::vector<std::string> second = SetupFileLines();
    if (second != first)
        for (size_t i = 0; i < std::max(first.size(), second.size()); ++i)
            std::fprintf(stderr, "%s | %s\n", i < first.size() ? first[i].c_str() : "-",
                         i < second.size() ? second[i].c_str() : "-");
    FUZZ_CHECK(second == first);
    return 0;
}
