// SPDX-License-Identifier: Zlib
// The test back end: no window and no devices. The clock is virtual and only
// SleepMillis advances it, so a paced frame costs no real time and every run
// repeats exactly. Input comes from a script of events at frame numbers
// (frames are counted at Flip).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"

namespace platform::headless {

struct ScriptEvent {
    enum Kind {
        KeyDown,      // code: virtual key
        KeyUp,
        Text,         // code: Latin-1 character
        MouseMove,    // x, y: virtual coordinates
        MouseDown,    // code: button 1-3
        MouseUp,
        Close,        // the window's close button
        JoyAxis,      // port, code: axis 0 X 1 Y 2 Z 3 R 4 U 5 V, x: value
        JoyButtonDown,  // port, code: button
        JoyButtonUp,
        JoyHat,       // port, x: hat value (-1 centred)
        Signal,       // code: a signal the process sends itself (SIGTERM ...)
    };
    int frame = 0;  // applied when this many frames have been presented
    Kind kind = KeyDown;
    int code = 0;
    double x = 0, y = 0;
    int port = 0;
};

struct Joystick {
    std::string name = "Headless Pad";
    int buttonMask = 0xFFF;
    std::array<double, 6> axes{};
    std::array<bool, 32> buttons{};
    double hat = -1;
};

struct Options {
    std::vector<DisplayMode> modes = {
        {640, 480, 32, 60}, {800, 600, 32, 60},  {1024, 768, 32, 60},
        {1280, 720, 32, 60}, {1280, 1024, 32, 60}, {1920, 1080, 32, 60}};
    CalendarTime now{2026, 12, 12, 12, 0, 0};
    uint32_t startMillis = 100000;
    std::vector<Joystick> joysticks;
    bool audioDevice = true;           // false: OpenAudio fails
    bool displayFails = false;         // true: OpenDisplay fails
    bool recordQuads = false;          // true: keep every quad for RecordedQuads()
};

// A texture here is its pixels, so tests can see what an image or font uploaded.
struct HeadlessTexture : Texture {
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top to bottom
    bool filtered = false;
    bool mipmapped = false;
    // The texel under normalised coordinates (u, v); 0 outside.
    uint32_t TexelAt(float u, float v) const;
};

struct RecordedQuad {
    Texture* texture = nullptr;
    int blend = 0;
    std::array<Vertex, 4> corners{};
};

// What the renderer was asked to do since the last ResetCounts.
struct DrawCounts {
    int64_t quads = 0;
    int64_t clears = 0;
    int64_t presents = 0;
    int64_t texturesCreated = 0;
    std::array<int64_t, BlendModeLimit> quadsByBlend{};  // index = BlendMode
};

class HeadlessBackend;

// Installs a fresh headless back end (replacing any other), resets the shared
// platform state and returns the back end.
HeadlessBackend& Install(const Options& options = {});
// The four parts of a headless back end (or a test's subclass of it), for
// InstallBackend. Replace one to compose: the reference frames put the desktop
// display part in place of the headless one.
Backend PartsOf(const std::shared_ptr<HeadlessBackend>& backend);

// One object that is all four parts: its voices play on its clock and its
// input script counts the frames any display part presents.
class HeadlessBackend : public DisplayPart, public InputPart, public AudioPart, public ClockPart {
public:
    explicit HeadlessBackend(const Options& options);
    // Adds an event; events are applied at PumpEvents once `frame` frames were presented.
    void Schedule(const ScriptEvent& event);
    // Convenience: key down at `frame`, up at `frame + holdFrames`.
    void PressKey(int key, int frame, int holdFrames = 1);
    void TypeText(const std::string& text, int frame);
    int FramesPresented() const;
    DrawCounts& Counts();
    void ResetCounts();  // also forgets the recorded quads
    const std::vector<RecordedQuad>& RecordedQuads() const;
    Options& Settings();

    std::vector<DisplayMode> DisplayModes() override;
    bool OpenDisplay(int width, int height, int depth, int hertz) override;
    std::string DisplayFailure() const override {
        return options_.displayFails ? "the headless display is set to fail" : "";
    }
    void CloseDisplay() override;
    void SetWindowTitle(const std::string& title) override;
    void SetWindowIcon(int width, int height, const uint32_t* argb) override;
    void SetPointerVisible(bool visible) override;
    void WarpPointer(int realX, int realY) override;
    void Present(bool waitVblank) override;
    TextureRef CreateTexture(int width, int height, const uint32_t* argb, bool filtered,
                             bool mipmapped) override;
    void UpdateTexture(Texture& texture, int x, int y, int width, int height,
                       const uint32_t* argb) override;
    void SetVirtualSize(int width, int height) override;
    void Clear(uint8_t r, uint8_t g, uint8_t b) override;
    void DrawQuad(Texture* texture, BlendMode blend, const Vertex corners[4]) override;
    void CopyToTexture(Texture& texture, int dstX, int dstY, int x, int y, int width,
                       int height) override;
    bool ReadPixels(int x, int y, int width, int height, uint32_t* argb) override;
    void PumpEvents() override;
    void FramePresented() override;
    int JoystickCount() override;
    std::string JoystickName(int port) override;
    int JoystickButtonMask(int port) override;
    bool JoystickButtonHeld(int button, int port) override;
    double JoystickAxis(int port, int axis) override;
    double JoystickHat(int port) override;
    std::vector<std::string> AudioDevices() override;
    bool OpenAudio(const std::string& device) override;
    bool AudioOpen() override;
    void PrepareSound(SoundData& sound) override;
    std::unique_ptr<Voice> CreateVoice() override;
    uint32_t Millis() override;
    void Sleep(int millis) override;
    CalendarTime Now() override;

    std::string windowTitle;
    // The last icon given to SetWindowIcon (0 x 0 before the first).
    int iconWidth = 0, iconHeight = 0;
    std::vector<uint32_t> iconPixels;  // 0xAARRGGBB, rows top to bottom
    int displayWidth = 0, displayHeight = 0, displayDepth = 0;
    bool displayOpen = false;
    bool pointerVisible = true;

private:
    Options options_;
    std::vector<ScriptEvent> script_;  // kept sorted by frame
    size_t nextEvent_ = 0;
    int frames_ = 0;
    // Shared with the voices, which measure their playing time on it.
    std::shared_ptr<uint32_t> millis_;
    bool audioOpen_ = false;
    DrawCounts counts_;
    std::vector<RecordedQuad> quads_;
};

}  // namespace platform::headless
