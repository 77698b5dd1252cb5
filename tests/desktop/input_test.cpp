// SPDX-License-Identifier: Zlib
// Keyboard, typed text, mouse and close requests reaching the shared input
// state from real X events: keys are sent to the window with xdotool.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "desktop/desktop_backend_once.h"
#include "platform/backend.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

constexpr int Sentinel = 120;  // F9, sent last so its arrival means all came

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseDesktopBackend();
        title = "Desktop input test " + std::to_string(getpid());
        platform::SetWindowTitle(title);
        ASSERT_TRUE(platform::OpenDisplay(320, 240, 0, 60, 0));
        platform::Flip(0);
        ASSERT_EQ(Xdotool("windowfocus --sync %1"), 0);
        // SDL takes a new focus 200 ms late and then re-reads the held modifier
        // keys; keys sent before that could be counted twice.
        uint32_t start = SDL_GetTicks();
        while (SDL_GetTicks() - start < 400) {
            platform::CurrentInput().PumpEvents();
            SDL_Delay(10);
        }
        platform::ClearKeys();
    }

    // Runs xdotool on our window (found by its title as %1).
    int Xdotool(const std::string& arguments) {
        return Run("search --sync --name '^" + title + "$' " + arguments);
    }

    // Runs xdotool without a window: input goes through the X test extension to
    // the focused window, as from a real keyboard. (Given a window, xdotool
    // sends synthetic events that leave the server's key state untouched.)
    int Run(const std::string& arguments) {
        std::string command = "timeout 20 xdotool " + arguments + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }

    // Pumps until the sentinel key's press arrives; false after ten seconds (a busy machine).
    bool WaitForSentinel() {
        uint32_t start = SDL_GetTicks();
        while (SDL_GetTicks() - start < 10000) {
            if (platform::KeyPresses(Sentinel) > 0) return true;
            SDL_Delay(5);
        }
        return false;
    }

    std::string title;
};

TEST_F(InputTest, KeysArriveAsVirtualKeyCodes) {
    struct Key {
        const char* name;
        int code;
    };
    const Key keys[] = {
        {"a", 65},
        {"z", 90},
        {"0", 48},
        {"9", 57},
        {"F1", 112},
        {"F12", 123},
        {"Left", 37},
        {"Up", 38},
        {"Right", 39},
        {"Down", 40},
        {"Return", 13},
        {"Escape", 27},
        {"Tab", 9},
        {"BackSpace", 8},
        {"space", 32},
        {"KP_Insert", 96},
        {"KP_Prior", 105},
        {"KP_Add", 107},
        {"KP_Subtract", 109},
        {"KP_Multiply", 106},
        {"KP_Divide", 111},
        {"semicolon", 186},
        {"equal", 187},
        {"comma", 188},
        {"minus", 189},
        {"period", 190},
        {"slash", 191},
        {"apostrophe", 192},
        {"bracketleft", 219},
        {"backslash", 220},
        {"bracketright", 221},
        {"grave", 223},
        {"Insert", 45},
        {"Delete", 46},
        {"Home", 36},
        {"End", 35},
        {"Prior", 33},
        {"Next", 34},
    };
    std::string names;
    for (const Key& key : keys) names += std::string(" ") + key.name;
    ASSERT_EQ(Run("key --delay 1" + names + " F9"), 0);
    ASSERT_TRUE(WaitForSentinel());
    // A key let go before any read saw it down reads as held for 100 ms (a tap).
    platform::SleepMillis(110);
    for (const Key& key : keys) {
        EXPECT_EQ(platform::KeyPresses(key.code), 1) << key.name;
        EXPECT_FALSE(platform::KeyHeld(key.code)) << key.name;
    }
    // Nothing else was pressed: a key not sent reads zero.
    EXPECT_EQ(platform::KeyPresses(platform::KeyA + 1), 0);
}

// Modifiers are checked as held keys: xdotool may press a modifier twice when
// asked to tap it, which says nothing about the back end.
TEST_F(InputTest, ModifierKeysAreHeldWhileDown) {
    const struct {
        const char* name;
        int code;
    } keys[] = {
        {"Shift_L", 160}, {"Shift_R", 161}, {"Control_L", 162}, {"Control_R", 163}, {"Alt_L", 164}};
    for (const auto& key : keys) {
        ASSERT_EQ(Run(std::string("keydown ") + key.name + " key F9"), 0);
        ASSERT_TRUE(WaitForSentinel());
        EXPECT_TRUE(platform::KeyHeld(key.code)) << key.name;
        EXPECT_GE(platform::KeyPresses(key.code), 1) << key.name;
        ASSERT_EQ(Run(std::string("keyup ") + key.name + " key F9"), 0);
        ASSERT_TRUE(WaitForSentinel());
        EXPECT_FALSE(platform::KeyHeld(key.code)) << key.name;
    }
}

TEST_F(InputTest, AKeyIsHeldFromPressToRelease) {
    ASSERT_EQ(Run("keydown x key F9"), 0);
    ASSERT_TRUE(WaitForSentinel());
    EXPECT_TRUE(platform::KeyHeld(platform::KeyX));
    EXPECT_EQ(platform::KeyPresses(platform::KeyX), 1);
    ASSERT_EQ(Run("keyup x key F9"), 0);
    ASSERT_TRUE(WaitForSentinel());
    EXPECT_FALSE(platform::KeyHeld(platform::KeyX));
    EXPECT_EQ(platform::KeyPresses(platform::KeyX), 0);
}

// Typed text arrives as Latin-1 codes, with Return and Backspace as 13 and 8.
TEST_F(InputTest, TypedCharactersArriveInOrder) {
    ASSERT_EQ(Run("type --delay 1 'aZ5;'"), 0);
    ASSERT_EQ(Run("key --delay 1 Return BackSpace F9"), 0);
    ASSERT_TRUE(WaitForSentinel());
    const int expected[] = {'a', 'Z', '5', ';', 13, 8};
    for (int code : expected) EXPECT_EQ(platform::NextTypedChar(), code);
    EXPECT_EQ(platform::NextTypedChar(), 0);
}

// A held key's repeats are no new presses, but a held Backspace goes on
// typing its character: the name entry erases one character per repeat.
TEST_F(InputTest, HeldBackspaceRepeatsItsCharacterNotItsPress) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    key.key.keysym.sym = SDLK_BACKSPACE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    key.key.repeat = 1;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    EXPECT_EQ(platform::KeyPresses(platform::KeyBackspace), 1);
    EXPECT_TRUE(platform::KeyHeld(platform::KeyBackspace));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(platform::NextTypedChar(), 8) << i;
    EXPECT_EQ(platform::NextTypedChar(), 0);
    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    key.key.repeat = 0;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    EXPECT_FALSE(platform::KeyHeld(platform::KeyBackspace));
}

// Text from an input method comes as UTF-8: characters past Latin-1 and
// malformed bytes are dropped, the rest keep their order.
TEST_F(InputTest, TypedUtf8IsConvertedToLatin1) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // e acute, the euro sign, y diaeresis, a stray continuation byte, an overlong "/", "!", a
    // cut-off sequence
    std::snprintf(text.text.text, sizeof text.text.text, "%s",
                  "\xC3\xA9\xE2\x82\xAC\xC3\xBF\x80\xC0\xAF!");
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    EXPECT_EQ(platform::NextTypedChar(), 233);
    EXPECT_EQ(platform::NextTypedChar(), 255);
    EXPECT_EQ(platform::NextTypedChar(), '!');
    EXPECT_EQ(platform::NextTypedChar(), 0);
}

TEST_F(InputTest, MouseButtonsArriveAsLeftRightMiddle) {
    // X numbers the middle button 2 and the right one 3.
    ASSERT_EQ(Xdotool("mousemove --window %1 30 40"), 0);
    ASSERT_EQ(Run("click 1 click 3 click 3 click 2 key F9"), 0);
    ASSERT_TRUE(WaitForSentinel());
    EXPECT_EQ(platform::MousePresses(1), 1);
    EXPECT_EQ(platform::MousePresses(2), 2);
    EXPECT_EQ(platform::MousePresses(3), 1);
    EXPECT_FALSE(platform::MouseHeld(1));
}

// The pointer's window position reaches the shared layer, which scales it to
// the virtual screen; a warp moves the real pointer.
TEST_F(InputTest, PointerPositionFollowsTheMouseAndWarps) {
    platform::SetVirtualScreen(640, 480);
    ASSERT_EQ(Xdotool("mousemove --window %1 30 40"), 0);
    ASSERT_EQ(Run("key F9"), 0);
    ASSERT_TRUE(WaitForSentinel());
    EXPECT_DOUBLE_EQ(platform::PointerX(), 60);
    EXPECT_DOUBLE_EQ(platform::PointerY(), 80);

    platform::MovePointer(300, 200);
    // Where X now has the pointer, relative to the window, says the warp happened.
    SDL_PumpEvents();
    int x = -1, y = -1;
    uint32_t start = SDL_GetTicks();
    while (SDL_GetTicks() - start < 3000) {
        SDL_PumpEvents();
        SDL_GetMouseState(&x, &y);
        if (x == 150 && y == 100) break;
        SDL_Delay(10);
    }
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 100);
    EXPECT_DOUBLE_EQ(platform::PointerX(), 300);
    EXPECT_DOUBLE_EQ(platform::PointerY(), 200);
}

TEST_F(InputTest, ThePointerCanBeHiddenAndShown) {
    platform::HidePointer();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    platform::ShowPointer();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// Titles are Latin-1 in the program and UTF-8 for the window system.
TEST_F(InputTest, ALatin1TitleReachesTheWindow) {
    platform::SetWindowTitle("Caf\xE9 " + title);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window)), "Caf\xC3\xA9 " + title);
    platform::SetWindowTitle(title);
}

TEST_F(InputTest, AQuitEventIsOneCloseRequest) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_TRUE(platform::CloseRequested());
    EXPECT_FALSE(platform::CloseRequested());
}

}  // namespace
