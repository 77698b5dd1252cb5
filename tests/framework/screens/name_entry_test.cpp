// SPDX-License-Identifier: Zlib
// The name entry screen: typed characters one per frame, Backspace, the
// characters refused, and what confirms the name.
#include "framework/screens/name_entry.h"

#include <gtest/gtest.h>

#include "framework/screens/screen_test_support.h"
#include "platform/backend.h"
#include "platform/keys.h"

namespace {

using screentest::ScriptEvent;

TEST(AcceptNameChar, RefusesControlCodesAndTheFieldSeparator) {
    struct Case {
        int code;
        bool accepted;
    };
    const Case cases[] = {{0, false},  {9, false},   {13, false}, {31, false}, {32, true},
                          {'a', true}, {'|', false}, {'~', true}, {127, true}, {0xE9, true},
                          {255, true}, {256, false}, {-1, false}};
    for (const Case& c : cases) {
        std::string name = "Al";
        EXPECT_EQ(AcceptNameChar(name, c.code), c.accepted) << "code " << c.code;
        EXPECT_EQ(name.size(), c.accepted ? 3u : 2u) << "code " << c.code;
        if (c.accepted) {
            EXPECT_EQ(static_cast<unsigned char>(name[2]), c.code);
        }
    }
}

TEST(EraseNameChar, ShortensToEmptyAndNoFurther) {
    std::string name = "ab";
    EraseNameChar(name);
    EXPECT_EQ(name, "a");
    EraseNameChar(name);
    EXPECT_EQ(name, "");
    EraseNameChar(name);
    EXPECT_EQ(name, "");
}

class NameEntryTest : public ::testing::Test {
protected:
    void SetUp() override { backend = &screentest::FreshWorld(); }
    platform::headless::HeadlessBackend* backend = nullptr;
    shelltest::DataTree tree;
};

TEST_F(NameEntryTest, TypedTextArrivesOneCharacterPerFrameWithoutTheSeparator) {
    Services.ScoreStore.LastName = "Bo";
    backend->TypeText("b|\tx", 1);  // all four queued at once
    backend->PressKey(platform::KeyBackspace, 7, 1);
    backend->PressKey(platform::KeyReturn, 10, 1);
    EnterName();
    EXPECT_EQ(Services.ScoreStore.LastName, "Bob");
    EXPECT_EQ(backend->FramesPresented(), 11);  // frames 0-10, the last one confirming
}

// A held Backspace repeats: the keyboard's repeats come as further Backspace
// characters in the typed queue (as the desktop back end delivers them), and
// each erases one character, in order with the characters typed around them.
TEST_F(NameEntryTest, HeldBackspaceRepeatsAndKeepsItsPlaceAmongTypedCharacters) {
    Services.ScoreStore.LastName = "Danielle";
    backend->Schedule({2, ScriptEvent::KeyDown, platform::KeyBackspace});
    backend->Schedule({3, ScriptEvent::Text, 8});  // two repeats while held
    backend->Schedule({3, ScriptEvent::Text, 8});
    backend->Schedule({6, ScriptEvent::KeyUp, platform::KeyBackspace});
    backend->TypeText("x", 6);
    backend->Schedule({6, ScriptEvent::Text, 8});  // typed after the "x"
    backend->TypeText("l", 6);
    backend->PressKey(platform::KeyReturn, 12, 1);
    EnterName();
    EXPECT_EQ(Services.ScoreStore.LastName, "Daniel");
}

TEST_F(NameEntryTest, EnterHeldFromTheGameDoesNotConfirm) {
    Services.ScoreStore.LastName = "Sam";
    platform::PostKeyDown(platform::KeyReturn);
    backend->Schedule({4, ScriptEvent::KeyUp, platform::KeyReturn});
    backend->TypeText("!", 2);
    backend->PressKey(platform::KeyReturn, 8, 1);
    EnterName();
    EXPECT_EQ(Services.ScoreStore.LastName, "Sam!");
    EXPECT_EQ(backend->FramesPresented(), 9);
}

TEST_F(NameEntryTest, EscapeAndTheLeftButtonConfirmToo) {
    const ScriptEvent presses[] = {{3, ScriptEvent::KeyDown, platform::KeyEscape},
                                   {3, ScriptEvent::MouseDown, 1}};
    for (const ScriptEvent& press : presses) {
        backend = &screentest::FreshWorld();
        Services.ScoreStore.LastName = "Kim";
        backend->Schedule(press);
        // Still held when the screen ends: its wait for the release gives up
        // after a while instead of hanging the program.
        EnterName();
        EXPECT_EQ(backend->FramesPresented(), 4);
        EXPECT_EQ(Services.ScoreStore.LastName, "Kim");
    }
}

}  // namespace
