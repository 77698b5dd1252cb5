// SPDX-License-Identifier: Zlib
// The desktop input part: SDL2 keyboard, mouse, text and close events fed into
// the shared input state, and the joysticks.
#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/desktop/desktop_backend.h"
#include "platform/desktop/key_codes.h"
#include "platform/desktop/sdl_joysticks.h"
#include "platform/keys.h"

namespace platform::desktop {

namespace {

// Each PumpEvents drains SDL's queue through Handle, which turns SDL events into the shared input
// state's posts; the joystick queries pass straight to the sdl_joysticks helpers, with the count
// refreshing the device list first.
class SdlInput final : public InputPart {
public:
    SdlInput() {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A failure is only reported: the part is still made, and the flag lets the destructor
        // quit only subsystems this part started.
        eventsStarted_ = SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
        if (!eventsStarted_) {
            std::fprintf(stderr, "desktop: SDL does not start: %s\n", SDL_GetError());
        }
        joysticksStarted_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        if (!joysticksStarted_) {
            std::fprintf(stderr, "desktop: no joysticks: %s\n", SDL_GetError());
        }
        // Joysticks already plugged in are picked up here; later ones come through the device
        // events in Handle.
        RefreshJoysticks();
    }
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    ~SdlInput() override {
        CloseJoysticks();
        // Subsystem by subsystem, so a part made to replace this one keeps SDL.
        if (joysticksStarted_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS);
    }

    void PumpEvents() override {
        SDL_Event event;
        // Bounded so a flood of events cannot hold the frame forever.
        for (int handled = 0; handled < 4096 && SDL_PollEvent(&event); ++handled) {
            Handle(event);
        }
    }

    int JoystickCount() override {
        // Refreshed on every count, so a caller that asks for the count first sees devices added
        // or removed since the last pump.
        RefreshJoysticks();
        return JoystickTotal();
    }
    std::string JoystickName(int port) override { return JoystickLabel(port); }
    int JoystickButtonMask(int port) override { return JoystickButtons(port); }
    bool JoystickButtonHeld(int button, int port) override {
        return JoystickButtonDown(button, port);
    }
    double JoystickAxis(int port, int axis) override { return JoystickAxisValue(port, axis); }
    double JoystickHat(int port) override { return JoystickHatValue(port); }

private:
    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                // Closing the one window brings this after its close event: one request.
                PostCloseRequest();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Scancodes name physical keys whatever the layout; 0 means no virtual key for it,
                // and the event is dropped.
                int key = VirtualKeyFromScancode(event.key.keysym.scancode);
                if (key == 0) break;
                if (event.type == SDL_KEYUP) {
                    PostKeyUp(key);
                    break;
                }
                // An auto-repeat posts no second key-down, but a key for which KeyTypesItsCode
                // holds is typed again on each repeat.
                if (!event.key.repeat) PostKeyDown(key);
                if (KeyTypesItsCode(key)) PostTypedChar(key);
                break;
            }
            case SDL_TEXTINPUT: {
                const char* text = event.text.text;
                // The count bounds the walk to the event's fixed buffer. Only code points 32 to
                // 255 are typed: U+00E9 (233) goes through, while U+20AC and control characters
                // are dropped.
                for (int i = 0; *text && i < SDL_TEXTINPUTEVENT_TEXT_SIZE; ++i) {
                    int code = NextCodePoint(text);
                    if (code >= 32 && code <= 255) PostTypedChar(code);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                PostMouseMove(event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Left, right and middle become 1, 2 and 3; any other button is ignored.
                int button = event.button.button == SDL_BUTTON_LEFT     ? 1
                             : event.button.button == SDL_BUTTON_RIGHT  ? 2
                             : event.button.button == SDL_BUTTON_MIDDLE ? 3
                                                                        : 0;
                if (button != 0) {
                    // The position goes first, so the press lands where it happened even when no
                    // motion event came before it.
                    PostMouseMove(event.button.x, event.button.y);
                    PostMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            }
            case SDL_JOYDEVICEADDED:
            case SDL_JOYDEVICEREMOVED:
                RefreshJoysticks();
                break;
            default:
                break;
        }
    }

    bool eventsStarted_ = false, joysticksStarted_ = false;
};

}  // namespace

std::shared_ptr<InputPart> CreateInput() {
    return std::make_shared<SdlInput>();
}

}  // namespace platform::desktop
