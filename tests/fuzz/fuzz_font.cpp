// SPDX-License-Identifier: Zlib
// Fonts: the first byte picks the size (1-256), the rest is the file. A short
// text is measured and drawn on the headless display.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::Backend();
    const int pixelSize = 1 + data[0];
    platform::Font font = platform::LoadFontFile(fuzz::AsFile("font.ttf", data + 1, size - 1),
                                                 pixelSize, 4);
    if (!font) return 0;
    platform::SelectFont(font);
    const std::string text = "Tumbleroo 243 \xE9\xFF|";
    FUZZ_CHECK(platform::FontHeight() > 0);
    platform::StringWidth(text);
    platform::DrawString(text, 10, 10);
    platform::SelectFont(nullptr);
    return 0;
}
