// SPDX-License-Identifier: Zlib
// The name entry screen: diagonal stripes, "Enter Your Name", and the name
// being typed with a blinking cursor.
#include "framework/screens/name_entry.h"

#include <cstdint>

#include "framework/base/draw_helpers.h"
#include "framework/base/framework_helpers.h"
#include "framework/screens/end_frame.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "framework/services/score_store.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

using platform::KeyBackspace;
using platform::KeyEscape;
using platform::KeyReturn;

bool ConfirmInputsHeld() {
    return platform::KeyHeld(KeyEscape) || platform::KeyHeld(KeyReturn) || platform::MouseHeld(1);
}

// Waits, without drawing, until the keys that confirm the name are up, so the
// key that ended the game does not also confirm the name.
void WaitForConfirmRelease() {
    WaitForRelease(ConfirmInputsHeld);
}

void DrawStripes(int vw, int vh) {
    platform::SetAngle(-45);
    double s = 50;
    for (int i = 0; i <= vh; i += 10) {
        s += 0.5;
        SetDrawColour(100 - s, 0, s);
        platform::DrawRect(-100, 3 * i, vw + 1800, 30);
    }
    ResetDrawState();
}

}  // namespace

bool AcceptNameChar(std::string& name, int code) {
    // "|" separates the fields of scores.dat; a name holding one would shift
    // every field of its record when the file is read back.
    if (code <= 31 || code > 255 || code == '|') return false;
    name += static_cast<char>(code);
    return true;
}

void EraseNameChar(std::string& name) {
    if (!name.empty()) name.pop_back();
}

void EnterName() {
    platform::ClearKeys();
    WaitForConfirmRelease();

    bool confirmed = false;
    while (!confirmed) {
        int vw = Services.Graphics.VirtualWidth;
        int vh = Services.Graphics.VirtualHeight;
        ClearFrame();
        DrawStripes(vw, vh);

        // Backspace arrives in the typed-character queue like any typed key, so
        // holding it repeats at the keyboard's rate and it keeps its place
        // among the characters typed before it.
        int typed = platform::NextTypedChar();
        if (typed == KeyBackspace) {
            EraseNameChar(Services.ScoreStore.LastName);
        } else {
            AcceptNameChar(Services.ScoreStore.LastName, typed);
        }

        SetDrawColour(0, 255, 0);
        SelectFontEntry(FontRole::Heading);
        DrawTextAt(vw / 2, vh / 2 - 100, "Enter Your Name", 1, 1);

        SelectFontEntry(FontRole::Banner);
        uint32_t phase = static_cast<uint32_t>(platform::ClockMillis()) % 600u;
        std::string cursor = phase < 300 ? "_" : " ";
        DrawTextAt(vw / 2 - platform::StringWidth(Services.ScoreStore.LastName) / 2, vh / 2,
                   Services.ScoreStore.LastName + cursor, 0, 1);

        if (platform::KeyPresses(KeyReturn) > 0 || platform::MouseHeld(1) ||
            platform::KeyHeld(KeyEscape)) {
            confirmed = true;
        }
        EndFrame(1);
    }

    platform::SeedRandom(platform::ClockMillis());
    WaitForConfirmRelease();
}
