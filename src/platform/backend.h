// SPDX-License-Identifier: Zlib
// The one interface between the shared platform code and a device back end
// (desktop: SDL2 + OpenGL + OpenAL; headless: no devices, a virtual clock).
// Only code inside src/platform/ includes this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics.h"
#include "system.h"

namespace platform {

// One corner of a textured quad, in virtual-screen coordinates, with texture
// coordinates normalised to the texture's size and the tint as bytes.
struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

// A texture owned by the back end. Pixels are 0xAARRGGBB, rows top to bottom.
struct Texture {
    virtual ~Texture() = default;
    int width = 0;
    int height = 0;
};
using TextureRef = std::shared_ptr<Texture>;

struct DisplayMode {
    int width = 0, height = 0, depth = 0, hertz = 0;
};

// Decoded sample data, shared by every channel that plays it.
struct SoundData {
    int sampleRate = 44100;
    int channels = 1;             // 1 mono, 2 stereo (interleaved)
    std::vector<int16_t> samples;
    bool loop = false;
    std::shared_ptr<void> deviceBuffer;  // the back end's copy (an OpenAL buffer), if any
    std::shared_ptr<void> charge;        // counted against the sounds' total while kept
    int LengthMillis() const {
        return sampleRate > 0 && channels > 0
                   ? static_cast<int>(int64_t(samples.size()) / channels * 1000 / sampleRate)
                   : 0;
    }
};

// One voice of the back end's mixer.
struct Voice {
    virtual ~Voice() = default;
    virtual void Cue(const std::shared_ptr<SoundData>& sound) = 0;  // paused at the start
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    virtual void SetVolume(double volume) = 0;
    virtual void SetPan(double pan) = 0;
    virtual void SetRate(double rate) = 0;
};

// The events a back end feeds into the shared input state while pumping.
void PostKeyDown(int key);  // Windows virtual-key code 1-255
void PostKeyUp(int key);
void PostTypedChar(int code);  // Latin-1
void PostMouseMove(double realX, double realY);  // window pixels
void PostMouseButton(int button, bool down);     // 1 left, 2 right, 3 middle
void PostCloseRequest();

// A back end is one part of each kind below. Parts of different back ends
// combine: the reference frames are drawn by the desktop display part on the
// headless clock, input and audio parts.

// The window (or its stand-in) and the renderer that draws into it.
class DisplayPart {
public:
    virtual ~DisplayPart() = default;
    // The part keeps its textures valid across CloseDisplay and OpenDisplay (a
    // mode change), or recreates them itself.
    virtual std::vector<DisplayMode> DisplayModes() = 0;
    virtual bool OpenDisplay(int width, int height, int depth, int hertz) = 0;
    // Why the last OpenDisplay failed, in the system's words ("" when unknown).
    virtual std::string DisplayFailure() const { return ""; }
    virtual void CloseDisplay() = 0;
    virtual void SetWindowTitle(const std::string& title) = 0;
    // The picture the desktop shows for the window (task bar, window switcher):
    // width x height pixels, 0xAARRGGBB, rows top to bottom. It also goes to
    // every window opened later.
    virtual void SetWindowIcon(int width, int height, const uint32_t* argb) = 0;
    virtual void SetPointerVisible(bool visible) = 0;
    virtual void WarpPointer(int realX, int realY) = 0;
    // Presents the back buffer (after flushing what is batched); waitVblank for Flip(1).
    virtual void Present(bool waitVblank) = 0;
    // Starts the device on what is batched, before a wait; nothing is presented.
    virtual void SubmitDrawing() {}

    // The renderer. Called only while a display is open.
    virtual TextureRef CreateTexture(int width, int height, const uint32_t* argb, bool filtered,
                                     bool mipmapped) = 0;
    virtual void UpdateTexture(Texture& texture, int x, int y, int width, int height,
                               const uint32_t* argb) = 0;
    virtual void SetVirtualSize(int width, int height) = 0;
    virtual void Clear(uint8_t r, uint8_t g, uint8_t b) = 0;
    // Must not allocate: called for every sprite.
    virtual void DrawQuad(Texture* texture, BlendMode blend, const Vertex corners[4]) = 0;
    // Copies the real-pixel rectangle (x, y, width, height) of the back buffer one
    // to one into the texture at (dstX, dstY); texels for the part outside the
    // back buffer become transparent black.
    virtual void CopyToTexture(Texture& texture, int dstX, int dstY, int x, int y, int width,
                               int height) = 0;
    // Reads real pixels of the back buffer, rows top to bottom, as 0xAARRGGBB.
    virtual bool ReadPixels(int x, int y, int width, int height, uint32_t* argb) = 0;
};

// Keys, mouse, close requests and joysticks.
class InputPart {
public:
    virtual ~InputPart() = default;
    // Feeds pending events through the Post* functions.
    virtual void PumpEvents() = 0;
    // Told after the display part presented a frame (scripted input counts them).
    virtual void FramePresented() {}
    virtual int JoystickCount() = 0;
    virtual std::string JoystickName(int port) = 0;
    virtual int JoystickButtonMask(int port) = 0;
    virtual bool JoystickButtonHeld(int button, int port) = 0;
    virtual double JoystickAxis(int port, int axis) = 0;  // 0 X, 1 Y, 2 Z, 3 R, 4 U, 5 V
    virtual double JoystickHat(int port) = 0;
};

// The sound output.
class AudioPart {
public:
    virtual ~AudioPart() = default;
    virtual std::vector<std::string> AudioDevices() = 0;
    virtual bool OpenAudio(const std::string& device) = 0;  // "" opens the default device
    // The system's sound outputs the device layer can be told to use, by the
    // names the settings show (none where it always picks its own).
    virtual std::vector<std::string> AudioOutputs() { return {}; }
    // Opens the default device through the named output (one of AudioOutputs).
    virtual bool OpenAudioOutput(const std::string& output) {
        (void)output;
        return false;
    }
    virtual bool AudioOpen() = 0;
    virtual void PrepareSound(SoundData& sound) = 0;  // upload, fill deviceBuffer
    virtual std::unique_ptr<Voice> CreateVoice() = 0;
};

// The millisecond clock, sleeping and the calendar.
class ClockPart {
public:
    virtual ~ClockPart() = default;
    virtual uint32_t Millis() = 0;
    virtual void Sleep(int millis) = 0;
    virtual CalendarTime Now() = 0;
};

// The real clock: milliseconds since the part was made, the machine's local time.
std::shared_ptr<ClockPart> CreateSystemClock();

struct Backend {
    std::string name;  // "desktop", "headless", ...
    std::shared_ptr<DisplayPart> display;
    std::shared_ptr<InputPart> input;
    std::shared_ptr<AudioPart> audio;
    std::shared_ptr<ClockPart> clock;
};

// The back end in use; set once at start, before any other platform call. A
// missing part answers every call harmlessly (no display, no input, silence,
// the real clock).
void InstallBackend(Backend backend);
const Backend& CurrentBackend();
DisplayPart& CurrentDisplay();
InputPart& CurrentInput();
AudioPart& CurrentAudio();
ClockPart& CurrentClock();

}  // namespace platform
