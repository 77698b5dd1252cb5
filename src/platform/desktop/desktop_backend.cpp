// The desktop back end: the SDL2 window and its one GL context, the event pump,
// and the glue to the renderer, the joysticks and the sound output.
#include "platform/desktop/desktop_backend.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/desktop/al_audio.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/key_codes.h"
#include "platform/desktop/sdl_joysticks.h"

namespace platform::desktop {

namespace {

class DesktopBackend : public Backend {
public:
    DesktopBackend() {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        eventsStarted_ = SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
        if (!eventsStarted_) {
            std::fprintf(stderr, "desktop: SDL does not start: %s\n", SDL_GetError());
        }
        joysticksStarted_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        if (!joysticksStarted_) {
            std::fprintf(stderr, "desktop: no joysticks: %s\n", SDL_GetError());
        }
        RefreshJoysticks();
    }

    ~DesktopBackend() override {
        AlClose();
        CloseJoysticks();
        if (context_) {
            renderer_.Shutdown();
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        // Subsystem by subsystem, so a back end made to replace this one keeps SDL.
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (joysticksStarted_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS);
    }

    std::string Name() const override { return "desktop"; }

    // ---- Display ------------------------------------------------------------

    std::vector<DisplayMode> DisplayModes() override {
        std::vector<DisplayMode> modes;
        if (!StartVideo()) return modes;
        int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode;
            if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
            modes.push_back(
                {mode.w, mode.h, int(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate});
        }
        return modes;
    }

    bool OpenDisplay(int width, int height, int depth, int hertz) override {
        open_ = false;
        if (width <= 0 || height <= 0 || !StartVideo()) return false;
        SDL_DisplayMode fullMode{};
        if (depth != 0 && !FindMode(width, height, depth, hertz, fullMode)) {
            failure_ = "no full-screen mode " + std::to_string(width) + "x" +
                       std::to_string(height) + " at " + std::to_string(depth) + " bits";
            std::fprintf(stderr, "desktop: %s\n", failure_.c_str());
            return false;
        }
        if (!window_ && !CreateWindow(width, height)) return false;
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, width, height);
        if (depth != 0) {
            if (SDL_SetWindowDisplayMode(window_, &fullMode) != 0 ||
                SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
                NoteFailure("full screen fails");
                SDL_HideWindow(window_);
                return false;
            }
        } else {
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        SDL_GL_MakeCurrent(window_, context_);
        // The GL driver takes a new window size at a buffer swap: present one black
        // frame so that the first real frame is drawn at the new size.
        renderer_.SetDrawableSize(width, height);
        renderer_.Clear(0, 0, 0);
        SDL_GL_SwapWindow(window_);
        renderer_.SetDrawableSize(width, height);
        renderer_.SetVirtualSize(width, height);
        open_ = true;
        return true;
    }

    std::string DisplayFailure() const override { return failure_; }

    void CloseDisplay() override {
        if (!window_ || !open_) return;
        renderer_.Flush();
        SDL_SetWindowFullscreen(window_, 0);
        SDL_HideWindow(window_);
        open_ = false;
    }

    void SetWindowTitle(const std::string& title) override {
        title_ = title;
        if (window_) SDL_SetWindowTitle(window_, Utf8FromLatin1(title).c_str());
    }

    void SetPointerVisible(bool visible) override {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }

    void WarpPointer(int realX, int realY) override {
        if (window_ && open_) SDL_WarpMouseInWindow(window_, realX, realY);
    }

    void Present(bool waitVblank) override {
        if (!window_ || !open_) return;
        renderer_.Flush();
        if (!renderer_.MakeCurrent()) return;
        int interval = waitVblank ? 1 : 0;
        if (interval != swapInterval_) {
            SDL_GL_SetSwapInterval(interval);
            swapInterval_ = interval;
        }
        SDL_GL_SwapWindow(window_);
    }

    // ---- Renderer -----------------------------------------------------------

    TextureRef CreateTexture(int width, int height, const uint32_t* argb, bool filtered,
                             bool mipmapped) override {
        return renderer_.CreateTexture(width, height, argb, filtered, mipmapped);
    }
    void UpdateTexture(Texture& texture, int x, int y, int width, int height,
                       const uint32_t* argb) override {
        renderer_.UpdateTexture(texture, x, y, width, height, argb);
    }
    void SetVirtualSize(int width, int height) override { renderer_.SetVirtualSize(width, height); }
    void Clear(uint8_t r, uint8_t g, uint8_t b) override { renderer_.Clear(r, g, b); }
    void DrawQuad(Texture* texture, int blend, const Vertex corners[4]) override {
        renderer_.DrawQuad(texture, blend, corners);
    }
    void CopyToTexture(Texture& texture, int dstX, int dstY, int x, int y, int width,
                       int height) override {
        renderer_.CopyToTexture(texture, dstX, dstY, x, y, width, height);
    }
    bool ReadPixels(int x, int y, int width, int height, uint32_t* argb) override {
        return open_ && renderer_.ReadPixels(x, y, width, height, argb);
    }

    // ---- Input --------------------------------------------------------------

    void PumpEvents() override {
        SDL_Event event;
        // Bounded so a flood of events cannot hold the frame forever.
        for (int handled = 0; handled < 4096 && SDL_PollEvent(&event); ++handled) {
            Handle(event);
        }
    }

    int JoystickCount() override {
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

    // ---- Audio --------------------------------------------------------------

    std::vector<std::string> AudioDevices() override { return AlDeviceNames(); }
    bool OpenAudio(const std::string& device) override { return AlOpen(device); }
    bool AudioOpen() override { return AlIsOpen(); }
    void PrepareSound(SoundData& sound) override { AlPrepareSound(sound); }
    std::unique_ptr<Voice> CreateVoice() override { return AlCreateVoice(); }

    // ---- Time ---------------------------------------------------------------

    uint32_t Millis() override { return SDL_GetTicks(); }
    void Sleep(int millis) override {
        if (millis > 0) SDL_Delay(uint32_t(millis));
    }
    CalendarTime Now() override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec};
    }

private:
    bool StartVideo() {
        if (videoStarted_) return true;
        LeaveOutUnseenDrivers();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            NoteFailure("no video");
            return false;
        }
        videoStarted_ = true;
        return true;
    }

    // Where no display answers, SDL falls back on drivers that draw off screen
    // or nowhere: the program would run unseen, with nothing to close. They
    // are used only when SDL_VIDEODRIVER names them.
    static void LeaveOutUnseenDrivers() {
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (asked && *asked) return;
        std::string drivers;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            const std::string name = SDL_GetVideoDriver(i) ? SDL_GetVideoDriver(i) : "";
            if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
                continue;
            }
            drivers += (drivers.empty() ? "" : ",") + name;
        }
        // An empty list would let SDL try every driver again.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.empty() ? "none" : drivers.c_str(),
                                SDL_HINT_OVERRIDE);
    }

    void NoteFailure(const char* what) {
        failure_ = SDL_GetError();
        std::fprintf(stderr, "desktop: %s: %s\n", what, failure_.c_str());
    }

    // A display mode of that size and depth, at the rate asked for when there is one.
    bool FindMode(int width, int height, int depth, int hertz, SDL_DisplayMode& found) {
        bool any = false;
        int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode;
            if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
            if (mode.w != width || mode.h != height || int(SDL_BITSPERPIXEL(mode.format)) != depth)
                continue;
            if (!any || (hertz != 0 && mode.refresh_rate == hertz)) found = mode;
            any = true;
        }
        return any;
    }

    bool CreateWindow(int width, int height) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window_ = SDL_CreateWindow(Utf8FromLatin1(title_).c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            NoteFailure("no window");
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            NoteFailure("no OpenGL 3.3 context");
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            return false;
        }
        if (!renderer_.Init(window_, context_)) {
            failure_ = "the OpenGL 3.3 renderer does not start";
            SDL_GL_DeleteContext(context_);
            SDL_DestroyWindow(window_);
            context_ = nullptr;
            window_ = nullptr;
            return false;
        }
        SDL_GL_SetSwapInterval(0);
        swapInterval_ = 0;
        return true;
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                // Closing the one window brings this after its close event: one request.
                PostCloseRequest();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int key = VirtualKeyFromScancode(event.key.keysym.scancode);
                if (key == 0) break;
                if (event.type == SDL_KEYUP) {
                    PostKeyUp(key);
                    break;
                }
                if (!event.key.repeat) PostKeyDown(key);
                // Control characters come with their keys, as typed text does not carry them.
                if (key == 8 || key == 9 || key == 13 || key == 27) PostTypedChar(key);
                break;
            }
            case SDL_TEXTINPUT: {
                const char* text = event.text.text;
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
                int button = event.button.button == SDL_BUTTON_LEFT     ? 1
                             : event.button.button == SDL_BUTTON_RIGHT  ? 2
                             : event.button.button == SDL_BUTTON_MIDDLE ? 3
                                                                        : 0;
                if (button != 0) {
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

    static std::string Utf8FromLatin1(const std::string& text) {
        std::string out;
        out.reserve(text.size());
        for (unsigned char c : text) {
            if (c < 0x80) {
                out += char(c);
            } else {
                out += char(0xC0 | (c >> 6));
                out += char(0x80 | (c & 0x3F));
            }
        }
        return out;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlRenderer renderer_;
    bool open_ = false;
    bool eventsStarted_ = false, joysticksStarted_ = false, videoStarted_ = false;
    int swapInterval_ = -1;
    std::string title_;
    std::string failure_;  // why the display could not be opened
};

}  // namespace

std::unique_ptr<Backend> CreateBackend() {
    return std::make_unique<DesktopBackend>();
}

}  // namespace platform::desktop
