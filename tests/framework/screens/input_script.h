// SPDX-License-Identifier: Zlib
// Building blocks of the input scripts that drive whole runs on the headless
// clock: key presses, keys held to the end of the run, the mouse, and a
// repeatable wander through the level.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/keys.h"

namespace shelltest {

using Script = std::vector<platform::headless::ScriptEvent>;
using platform::headless::ScriptEvent;

constexpr int Forever = 1000000;  // frames: a key held for the rest of the run

// Key down at `frame`, up `hold` frames later.
inline void Press(Script& script, int key, int frame, int hold = 2) {
    script.push_back({frame, ScriptEvent::KeyDown, key});
    script.push_back({frame + hold, ScriptEvent::KeyUp, key});
}

// Key down at `frame` and never released.
inline Script Hold(int key, int frame) {
    return {{frame, ScriptEvent::KeyDown, key}, {Forever, ScriptEvent::KeyUp, key}};
}

inline Script Join(std::initializer_list<Script> parts) {
    Script all;
    for (const Script& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One character typed per frame from `frame` on.
inline void Type(Script& script, const std::string& text, int frame) {
    for (char c : text)
        script.push_back({frame++, ScriptEvent::Text, static_cast<unsigned char>(c)});
}

// The pointer to (x, y) in virtual-screen coordinates.
inline void MoveMouse(Script& script, double x, double y, int frame) {
    ScriptEvent move{frame, ScriptEvent::MouseMove};
    move.x = x;
    move.y = y;
    script.push_back(move);
}

// Mouse button down at `frame`, up `hold` frames later, where the pointer is.
inline void Click(Script& script, int button, int frame, int hold = 2) {
    script.push_back({frame, ScriptEvent::MouseDown, button});
    script.push_back({frame + hold, ScriptEvent::MouseUp, button});
}

// From `from` to `until`: runs left or right (mostly right) for random
// stretches, jumping now and then. The same seed gives the same wander, so
// a game that starts on the same frame plays the same way every time.
inline void Wander(Script& script, uint32_t seed, int from, int until) {
    uint32_t state = seed;
    auto next = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
    };
    for (int f = from; f < until;) {
        const int hold = 10 + next(120);
        const int key = next(3) == 0 ? platform::KeyLeft : platform::KeyRight;
        Press(script, key, f, hold);
        for (int j = f + next(20); j < f + hold; j += 15 + next(40))
            Press(script, platform::KeyUp, j, 5 + next(20));
        f += hold + 1;
    }
}

}  // namespace shelltest
