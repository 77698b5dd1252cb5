// SPDX-License-Identifier: Zlib
// The desktop display part: the SDL2 window and its one GL context, drawn by
// the OpenGL renderer.
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/desktop/desktop_backend.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/system.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_wait.h"
#endif

namespace platform::desktop {

namespace {

class SdlDisplay final : public DisplayPart {
public:
    // Ctrl-C keeps ending the process even when no input part reads SDL's quit event.
    SdlDisplay() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    ~SdlDisplay() override {
        if (context_) {
            renderer_.Shutdown();
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        // Only this part's subsystem, so other parts (and other displays) keep SDL.
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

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
                NoteFailure();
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

    void SetWindowIcon(int width, int height, const uint32_t* argb) override {
        iconWidth_ = width;
        iconHeight_ = height;
        icon_.assign(argb, argb + size_t(width) * size_t(height));
        if (window_) ShowIcon();
    }

    void SetPointerVisible(bool visible) override {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }

    void WarpPointer(int realX, int realY) override {
        if (window_ && open_) SDL_WarpMouseInWindow(window_, realX, realY);
    }

    void Present(bool waitVblank) override {
        if (!window_ || !open_) return;
        renderer_.ShowFrame();
        if (!renderer_.MakeCurrent()) return;
        SetSwapInterval(waitVblank ? 1 : 0);
        SDL_GL_SwapWindow(window_);
#ifdef __EMSCRIPTEN__
        // The next wait lasts until the browser has shown this frame.
        web::NoteFramePresented();
#endif
    }

    void SubmitDrawing() override {
        if (window_ && open_) renderer_.Submit();
    }

    // The renderer.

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
    void DrawQuad(Texture* texture, BlendMode blend, const Vertex corners[4]) override {
        renderer_.DrawQuad(texture, blend, corners);
    }
    void CopyToTexture(Texture& texture, int dstX, int dstY, int x, int y, int width,
                       int height) override {
        renderer_.CopyToTexture(texture, dstX, dstY, x, y, width, height);
    }
    bool ReadPixels(int x, int y, int width, int height, uint32_t* argb) override {
        return open_ && renderer_.ReadPixels(x, y, width, height, argb);
    }

private:
    // Tried once: every later question about the display gets the same answer
    // without SDL probing (and its libraries complaining) again.
    bool StartVideo() {
        if (videoStarted_) return true;
        if (videoFailed_) return false;
        LeaveOutUnseenDrivers();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            videoFailed_ = true;
            NoteFailure();
            if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
                failure_ = "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)";
            }
            return false;
        }
        videoStarted_ = true;
        return true;
    }

    // Where no display answers, SDL falls back on drivers that draw off screen
    // or nowhere: the program would run unseen, with nothing to close. They
    // are used only when SDL_VIDEODRIVER names them.
    // Wayland is left out too where it cannot be reached (no runtime folder
    // and no socket named by path): its library would only print an error.
    static void LeaveOutUnseenDrivers() {
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (asked && *asked) return;
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        const bool waylandReachable = Set("XDG_RUNTIME_DIR") || (wayland && wayland[0] == '/');
        std::string drivers;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            const std::string name = SDL_GetVideoDriver(i) ? SDL_GetVideoDriver(i) : "";
            if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev" ||
                (name == "wayland" && !waylandReachable)) {
                continue;
            }
            drivers += (drivers.empty() ? "" : ",") + name;
        }
        // An empty list would let SDL try every driver again.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.empty() ? "none" : drivers.c_str(),
                                SDL_HINT_OVERRIDE);
    }

    static bool Set(const char* variable) {
        const char* value = SDL_getenv(variable);
        return value && *value;
    }

    // Kept for DisplayFailure: the program says it once, in its own words.
    void NoteFailure() { failure_ = SDL_GetError(); }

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
#ifdef __EMSCRIPTEN__
        // WebGL 2; no alpha, so the page never shows through the canvas.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#else
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window_ = SDL_CreateWindow(Utf8FromLatin1(title_).c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            NoteFailure();
            return false;
        }
        if (!icon_.empty()) ShowIcon();
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            NoteFailure();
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
        SetSwapInterval(0);
        return true;
    }

    // SDL copies the pixels into the window's icon property; the surface only
    // borrows them for the call.
    void ShowIcon() {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            icon_.data(), iconWidth_, iconHeight_, 32, iconWidth_ * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) {
            std::fprintf(stderr, "desktop: no window icon: %s\n", SDL_GetError());
            return;
        }
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }

    void SetSwapInterval(int interval) {
#ifndef __EMSCRIPTEN__
        // A browser shows the canvas at its own pace, whenever the program yields.
        if (interval != swapInterval_) SDL_GL_SetSwapInterval(interval);
#endif
        swapInterval_ = interval;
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
    bool videoStarted_ = false;
    bool videoFailed_ = false;
    int swapInterval_ = -1;
    std::string title_;
    std::vector<uint32_t> icon_;  // 0xAARRGGBB, empty until SetWindowIcon
    int iconWidth_ = 0, iconHeight_ = 0;
    std::string failure_;  // why the display could not be opened
};

}  // namespace

std::shared_ptr<DisplayPart> CreateDisplay() {
    KeepFreedBlocksForReuse();  // the GL driver's per-frame blocks
    return std::make_shared<SdlDisplay>();
}

}  // namespace platform::desktop
