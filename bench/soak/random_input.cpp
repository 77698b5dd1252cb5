// SPDX-License-Identifier: Zlib
// Random input for the soak: what a restless player could do on every screen.
#include "random_input.h"

#include <algorithm>
#include <cstdlib>

#include "framework/base/input_mapping.h"
#include "framework/screens/settings_panel.h"
#include "platform/keys.h"

using platform::headless::ScriptEvent;
using namespace platform;  // the key codes

namespace {

// Keys of the program's controls and hot keys. Alt+F4 is left out (F4 is
// never pressed) and Escape is only pressed during a game.
// 16 and 17 are codes no key sends (the generic shift and control).
constexpr int Keys[] = {KeyLeft,    KeyUp,    KeyRight, KeyDown,      KeySpace, KeyReturn, KeyZ,
                        KeyX,       KeyC,     KeyV,     KeyBackspace, KeyTab,   KeyF11,    KeyF12,
                        KeyLeftAlt, 16,       17,       KeyA,         KeyA + 1, KeyA + 16, KeyW,
                        Key1,       Key1 + 1, KeyF1,    KeyF1 + 1};

}  // namespace

RandomPlayer::RandomPlayer(const platform::headless::Options& options, uint32_t seed)
    : HeadlessBackend(options), random_(seed), quick_(std::getenv("SOAK_QUICK_GAMES") != nullptr) {}

void RandomPlayer::Press(int key, int hold) {
    const int frame = FramesPresented();
    Schedule({frame, ScriptEvent::KeyDown, key});
    Schedule({frame + hold, ScriptEvent::KeyUp, key});
    held_.push_back(key);
    if (held_.size() > 64) held_.erase(held_.begin());
}

void RandomPlayer::RandomEvent(int frame) {
    std::uniform_int_distribution<int> percent(0, 99);
    const int kind = percent(random_);
    if (kind < 55) {
        const int key = Keys[std::uniform_int_distribution<size_t>(0, std::size(Keys) - 1)(random_)];
        Press(key, std::uniform_int_distribution<int>(1, 40)(random_));
    } else if (kind < 70) {
        Schedule({frame, ScriptEvent::Text, std::uniform_int_distribution<int>(1, 255)(random_)});
    } else if (kind < 80) {
        ScriptEvent move{frame, ScriptEvent::MouseMove};
        move.x = std::uniform_real_distribution<double>(-50, 1400)(random_);
        move.y = std::uniform_real_distribution<double>(-50, 1100)(random_);
        Schedule(move);
    } else if (kind < 86) {
        const int button = std::uniform_int_distribution<int>(1, 3)(random_);
        Schedule({frame, ScriptEvent::MouseDown, button});
        Schedule({frame + std::uniform_int_distribution<int>(1, 20)(random_), ScriptEvent::MouseUp,
                  button});
    } else if (kind < 92) {
        ScriptEvent axis{frame, ScriptEvent::JoyAxis, std::uniform_int_distribution<int>(0, 5)(random_)};
        axis.x = std::uniform_real_distribution<double>(-1.2, 1.2)(random_);
        Schedule(axis);
    } else if (kind < 97) {
        const int button = std::uniform_int_distribution<int>(0, 11)(random_);
        Schedule({frame, ScriptEvent::JoyButtonDown, button});
        Schedule({frame + std::uniform_int_distribution<int>(1, 30)(random_),
                  ScriptEvent::JoyButtonUp, button});
    } else {
        ScriptEvent hat{frame, ScriptEvent::JoyHat};
        hat.x = percent(random_) < 30 ? -1 : std::uniform_int_distribution<int>(0, 7)(random_) / 8.0;
        Schedule(hat);
    }
}

// On the title screen after a while: let go of everything, close the settings
// panel, press the start control. Should the random presses have left no key
// on the start control, its default comes back.
void RandomPlayer::HeadForAGame(int frame) {
    const int step = (titleFrames_ - patience_) % 60;
    if (step == 1) {
        for (int key : held_) Schedule({frame, ScriptEvent::KeyUp, key});
        held_.clear();
        for (int button = 1; button <= 3; ++button) Schedule({frame, ScriptEvent::MouseUp, button});
        for (int button = 0; button < 12; ++button)
            Schedule({frame, ScriptEvent::JoyButtonUp, button});
        for (int axis = 0; axis < 6; ++axis) Schedule({frame, ScriptEvent::JoyAxis, axis});
        ScriptEvent hat{frame, ScriptEvent::JoyHat};
        hat.x = -1;
        Schedule(hat);
    }
    if (step == 10 && Screens.SettingsPanel.SettingsOpen) Press(KeyTab, 2);
    if (titleFrames_ - patience_ > 1200 && step == 20) SetDefaultKeyMap();
    if (step == 40) {
        const int start = Base.Input.KeyMap[CtrlButton1];
        if (start > 0 && start < 256) Press(start, 3);
    }
}

// Every key pressed at random, and the two the way to "Quit" holds, go up.
void RandomPlayer::LetGoOfKeys(int frame) {
    for (int key : held_) Schedule({frame, ScriptEvent::KeyUp, key});
    for (int key : {KeyEscape, KeyDown}) Schedule({frame, ScriptEvent::KeyUp, key});
    held_.clear();
}

void RandomPlayer::PumpEvents() {
    const int frame = FramesPresented();
    // The program sometimes waits without drawing: for a held key's release
    // (pause menu, name entry) or for any input (the closing page). The random
    // input below is made per frame, so a player who waits lets go of every
    // key, and then presses one.
    if (frame == lastFrame_) {
        ++pumpsWithoutFrame_;
        if (pumpsWithoutFrame_ == ReleasePatience) LetGoOfKeys(frame);
        if (pumpsWithoutFrame_ == PressPatience) Schedule({frame, ScriptEvent::KeyDown, KeySpace});
    }
    if (frame != lastFrame_) {
        lastFrame_ = frame;
        pumpsWithoutFrame_ = 0;
        if (closing) {
            // Escape must be seen up before a press counts on the title screen.
            if (frame % 20 == 0) {
                for (int key : held_) Schedule({frame, ScriptEvent::KeyUp, key});
                held_.clear();
                if (Screens.SettingsPanel.SettingsOpen) Press(KeyTab, 2);
            }
            if (frame % 20 == 10) Press(KeyEscape, 5);
            if (frame % 20 == 15) Press(KeySpace, 2);
        } else {
            if (!inGame) ++titleFrames_;
            if (!inGame && titleFrames_ > patience_) {
                HeadForAGame(frame);
            } else {
                const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
                if (roll < 15) RandomEvent(frame);
                if (roll < 3) RandomEvent(frame);
            }
            if (inGame) {
                titleFrames_ = 0;
                patience_ = std::uniform_int_distribution<int>(30, quick_ ? 120 : 900)(random_);
                ++gameFrames;
                // Now and then Escape (the pause menu, or leaving the name entry).
                if (std::uniform_int_distribution<int>(0, 399)(random_) == 0)
                    Press(KeyEscape, std::uniform_int_distribution<int>(1, 30)(random_));
                // Past its length the game is quit: pause, down to "Quit", Escape.
                // Each step is sent only while the game still runs.
                if (gameLength > 0 && gameFrames > gameLength) {
                    const int step = (gameFrames - gameLength) % 90;
                    if (step == 1 || step == 61) Schedule({frame, ScriptEvent::KeyDown, KeyEscape});
                    if (step == 21 || step == 71) Schedule({frame, ScriptEvent::KeyUp, KeyEscape});
                    if (step == 41) Schedule({frame, ScriptEvent::KeyDown, KeyDown});
                    if (step == 46) Schedule({frame, ScriptEvent::KeyUp, KeyDown});
                }
            }
            if (wasInGame_ && !inGame) {
                // A game just ended: nothing stays held into the title screen.
                LetGoOfKeys(frame);
            }
            wasInGame_ = inGame;
        }
    }
    HeadlessBackend::PumpEvents();
}
