// SPDX-License-Identifier: Zlib
// Joysticks through the platform calls, fed by SDL virtual joysticks so that
// no device is needed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "desktop/desktop_backend_once.h"
#include "platform/backend.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/system.h"

namespace {

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override { UseDesktopBackend(); }

    void TearDown() override {
        for (SDL_Joystick* joystick : opened) SDL_JoystickClose(joystick);
        for (SDL_JoystickID id : attached) Detach(id);
    }

    // Device indices shift as devices leave, so a device is found by its instance.
    static void Detach(SDL_JoystickID id) {
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id) {
                SDL_JoystickDetachVirtual(index);
                return;
            }
        }
    }

    // Attaches a virtual device and opens it to set its inputs; returns it.
    SDL_Joystick* Attach(int axes, int buttons, int hats) {
        int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
        EXPECT_GE(index, 0) << SDL_GetError();
        if (index < 0) return nullptr;
        attached.push_back(SDL_JoystickGetDeviceInstanceID(index));
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        if (joystick) opened.push_back(joystick);
        return joystick;
    }

    std::vector<SDL_JoystickID> attached;
    std::vector<SDL_Joystick*> opened;
};

TEST_F(JoystickTest, AxesButtonsAndHatReadThroughThePlatformCalls) {
    SDL_Joystick* pad = Attach(6, 10, 1);
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(platform::JoystickCount(), 1);
    EXPECT_FALSE(platform::JoystickName(0).empty());
    EXPECT_EQ(platform::JoystickButtonMask(0), 0x3FF);

    const Sint16 values[6] = {32767, -32768, 16384, -16384, 0, 8192};
    for (int axis = 0; axis < 6; ++axis) SDL_JoystickSetVirtualAxis(pad, axis, values[axis]);
    SDL_JoystickSetVirtualButton(pad, 3, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(pad, 9, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_RIGHTDOWN);

    EXPECT_DOUBLE_EQ(platform::JoystickAxisX(0), 1.0);
    EXPECT_DOUBLE_EQ(platform::JoystickAxisY(0), -1.0);
    EXPECT_NEAR(platform::JoystickAxisZ(0), 0.5, 0.001);
    EXPECT_NEAR(platform::JoystickAxisR(0), -0.5, 0.001);
    EXPECT_DOUBLE_EQ(platform::JoystickAxisU(0), 0.0);
    EXPECT_NEAR(platform::JoystickAxisV(0), 0.25, 0.001);
    for (int button = 0; button < 10; ++button) {
        EXPECT_EQ(platform::JoystickButtonHeld(button, 0), button == 3 || button == 9) << button;
    }
    EXPECT_FALSE(platform::JoystickButtonHeld(10, 0));
    EXPECT_FALSE(platform::JoystickButtonHeld(-1, 0));
    EXPECT_DOUBLE_EQ(platform::JoystickHat(0), 0.375);

    // Every hat position as a fraction of a turn clockwise from up.
    const struct {
        Uint8 hat;
        double value;
    } hats[] = {{SDL_HAT_CENTERED, -1}, {SDL_HAT_UP, 0},        {SDL_HAT_RIGHTUP, 0.125},
                {SDL_HAT_RIGHT, 0.25},  {SDL_HAT_DOWN, 0.5},    {SDL_HAT_LEFTDOWN, 0.625},
                {SDL_HAT_LEFT, 0.75},   {SDL_HAT_LEFTUP, 0.875}};
    for (const auto& h : hats) {
        SDL_JoystickSetVirtualHat(pad, 0, h.hat);
        EXPECT_DOUBLE_EQ(platform::JoystickHat(0), h.value) << int(h.hat);
    }

    SDL_JoystickSetVirtualButton(pad, 3, SDL_RELEASED);
    EXPECT_FALSE(platform::JoystickButtonHeld(3, 0));
}

// Ports follow the order of attachment; a device without a hat reads 0 so that
// detection, which takes an exact -1 as a centred hat, sees it has none.
TEST_F(JoystickTest, SeveralDevicesKeepTheirPortsAndTheirOwnShape) {
    SDL_Joystick* first = Attach(2, 2, 0);
    SDL_Joystick* second = Attach(6, 12, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(platform::JoystickCount(), 2);
    EXPECT_EQ(platform::JoystickButtonMask(0), 0x3);
    EXPECT_EQ(platform::JoystickButtonMask(1), 0xFFF);
    EXPECT_DOUBLE_EQ(platform::JoystickHat(0), 0.0);
    EXPECT_DOUBLE_EQ(platform::JoystickHat(1), -1.0);
    SDL_JoystickSetVirtualAxis(second, 0, -32768);
    EXPECT_DOUBLE_EQ(platform::JoystickAxisX(0), 0.0);
    EXPECT_DOUBLE_EQ(platform::JoystickAxisX(1), -1.0);
    // Axes the device lacks read as centred.
    EXPECT_DOUBLE_EQ(platform::JoystickAxisZ(0), 0.0);

    // Ports past the last device read as nothing at all.
    EXPECT_EQ(platform::JoystickButtonMask(2), 0);
    EXPECT_FALSE(platform::JoystickButtonHeld(0, 2));
    EXPECT_DOUBLE_EQ(platform::JoystickAxisX(-1), 0.0);
    EXPECT_DOUBLE_EQ(platform::JoystickHat(5), -1.0);
    EXPECT_EQ(platform::JoystickName(7), "");
}

TEST_F(JoystickTest, ADetachedDeviceLeavesAndTheOthersMoveUp) {
    Attach(2, 2, 0);
    SDL_Joystick* second = Attach(2, 5, 0);
    ASSERT_EQ(platform::JoystickCount(), 2);
    SDL_JoystickClose(opened[0]);
    opened.erase(opened.begin());
    Detach(attached[0]);
    attached.erase(attached.begin());
    // The remaining device now answers on port 0 with its own buttons.
    ASSERT_EQ(platform::JoystickCount(), 1);
    EXPECT_EQ(platform::JoystickButtonMask(0), 0x1F);
    SDL_JoystickSetVirtualButton(second, 4, SDL_PRESSED);
    EXPECT_TRUE(platform::JoystickButtonHeld(4, 0));
}

TEST_F(JoystickTest, NoDevicesMeansNoPorts) {
    EXPECT_EQ(platform::JoystickCount(), 0);
    EXPECT_EQ(platform::JoystickButtonMask(0), 0);
    EXPECT_DOUBLE_EQ(platform::JoystickAxisY(0), 0.0);
}

}  // namespace
