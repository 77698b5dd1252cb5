// SPDX-License-Identifier: Zlib
// A headless back end that also keeps every quad it is asked to draw, so a
// test can check where and in which colour something landed.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless.h"

struct RecordedQuad {
    platform::Texture* texture = nullptr;
    int blend = 0;
    std::array<platform::Vertex, 4> corners{};

    float Left() const {
        return std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    }
    float Top() const { return std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y}); }
    float Right() const {
        return std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    }
    float Bottom() const {
        return std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    }
    bool Tinted(int r, int g, int b) const {
        return corners[0].r == r && corners[0].g == g && corners[0].b == b;
    }
};

class RecordingBackend : public platform::headless::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void DrawQuad(platform::Texture* texture, platform::BlendMode blend,
                  const platform::Vertex corners[4]) override {
        quads.push_back({texture, blend, {corners[0], corners[1], corners[2], corners[3]}});
        HeadlessBackend::DrawQuad(texture, blend, corners);
    }
    std::vector<RecordedQuad> quads;
};

// A fresh headless platform with the recorder installed and a display open at
// width x height (virtual screen the same size).
inline RecordingBackend& InstallRecorder(int width = 1280, int height = 960) {
    platform::headless::Options options;
    platform::headless::Install(options);  // resets the shared platform state
    auto recorder = std::make_unique<RecordingBackend>(options);
    RecordingBackend& installed = *recorder;
    platform::InstallBackend(platform::headless::PartsOf(std::move(recorder)));
    platform::OpenDisplay(width, height, 0, 60, 0);
    return installed;
}
