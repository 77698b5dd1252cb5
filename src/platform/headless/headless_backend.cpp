// SPDX-License-Identifier: Zlib
// The test back end: counts what it is asked to draw, keeps a virtual clock
// that only Sleep advances, feeds scripted input at frame numbers, and lets
// channels "play" for their sound's length on that clock.
#include <algorithm>
#include <cmath>
#include <csignal>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/shared_state.h"

namespace platform::headless {
namespace {

// A voice that plays for the sound's length, scaled by its rate, on the virtual clock.
class ClockVoice final : public Voice {
public:
    // Each voice holds the back end's clock through this shared pointer, so every Sleep on the
    // back end moves the time that all voices measure.
    explicit ClockVoice(std::shared_ptr<uint32_t> clock) : clock_(std::move(clock)) {}
    // Cueing replaces the sound and stops the voice at its start; Start must follow for it to
    // count as playing.
    void Cue(const std::shared_ptr<SoundData>& sound) override {
        sound_ = sound;
        playing_ = false;
        position_ = 0;
    }
    // A voice with no sound cued never starts. Advance runs before playing_ is set, so it only
    // moves last_ to now and the time spent stopped is never added to position_.
    void Start() override {
        if (!sound_) return;
        Advance();
        playing_ = true;
    }
    void Stop() override {
        playing_ = false;
        position_ = 0;
    }
    // The state is brought up to date on each query, so a non-looping sound reports stopped once
    // its length has passed on the clock.
    bool IsPlaying() override {
        Advance();
        return playing_;
    }
    void SetVolume(double) override {}
    void SetPan(double) override {}
    // Advance runs first so the time already elapsed is counted at the old rate. At rate 1 for 100
    // ms and then rate 2 for 50 ms, position_ reaches 200.
    void SetRate(double rate) override {
        Advance();
        rate_ = rate;
    }

private:
    // Must run before any change of state: it charges the time since the last call to the current
    // rate and playing flag, then starts a new interval.
    void Advance() {
        uint32_t now = *clock_;
        // For example, last_ 0xFFFFFFF0 and now 0x10 give elapsed 0x20, 32 ms.
        uint32_t elapsed = now - last_;  // unsigned: survives the clock wrapping
        last_ = now;
        if (!playing_ || !sound_) return;
        // A negative rate counts as zero, so the position holds still instead of running
        // backwards.
        position_ += double(elapsed) * std::max(rate_, 0.0);
        // Looping sounds never stop on their own; others stop at their length, measured in played
        // milliseconds and not in clock time.
        if (!sound_->loop && position_ >= sound_->LengthMillis()) {
            playing_ = false;
            position_ = 0;
        }
    }
    std::shared_ptr<uint32_t> clock_;
    std::shared_ptr<SoundData> sound_;
    bool playing_ = false;
    double position_ = 0;  // milliseconds of the sound played
    double rate_ = 1;
    // Relies on clock_ being declared, and so initialised, before this member.
    uint32_t last_ = *clock_;
};

}  // namespace

uint32_t HeadlessTexture::TexelAt(float u, float v) const {
    // For example, u 0.5 on a 4-texel-wide texture gives x 2, and u 1.0 gives x 4, which lies
    // outside and yields 0.
    int x = static_cast<int>(std::floor(u * width));
    int y = static_cast<int>(std::floor(v * height));
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return 0;
    return pixels[size_t(y) * size_t(width) + size_t(x)];
}

HeadlessBackend& Install(const Options& options) {
    auto backend = std::make_shared<HeadlessBackend>(options);
    // The installed parts keep copies of the shared pointer, so the returned reference stays valid
    // after this function's own pointer goes away.
    InstallBackend(PartsOf(backend));
    ResetSharedState();
    return *backend;
}

Backend PartsOf(const std::shared_ptr<HeadlessBackend>& backend) {
    // The same object fills every slot, which is how its voices, its clock and its frame count
    // stay in step.
    return {"headless", backend, backend, backend, backend};
}

HeadlessBackend::HeadlessBackend(const Options& options)
    : options_(options), millis_(std::make_shared<uint32_t>(options.startMillis)) {}

// The search starts at nextEvent_, so applied events are never searched again. An event for a
// frame that has already passed lands before the pending ones and applies at the next PumpEvents.
void HeadlessBackend::Schedule(const ScriptEvent& event) {
    // Stable: events for the same frame apply in the order they were scheduled.
    auto at = std::upper_bound(
        script_.begin() + static_cast<std::ptrdiff_t>(nextEvent_), script_.end(), event,
        [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    // With pending frames 3, 5, 5, a new frame-5 event goes after both existing 5s.
    script_.insert(at, event);
}

void HeadlessBackend::PressKey(int key, int frame, int holdFrames) {
    ScriptEvent down;
    down.frame = frame;
    down.kind = ScriptEvent::KeyDown;
    down.code = key;
    Schedule(down);
    ScriptEvent up = down;
    up.kind = ScriptEvent::KeyUp;
    // A negative hold becomes 0, so the key goes up on the same frame, still after the down
    // because it was scheduled second. Frame 10 with hold 3 releases at 13.
    up.frame = frame + std::max(holdFrames, 0);
    Schedule(up);
}

void HeadlessBackend::TypeText(const std::string& text, int frame) {
    for (char c : text) {
        ScriptEvent event;
        event.frame = frame;
        event.kind = ScriptEvent::Text;
        // The unsigned char cast keeps bytes above 127 as codes 128 to 255 rather than negative
        // numbers.
        event.code = static_cast<unsigned char>(c);
        Schedule(event);
    }
}

int HeadlessBackend::FramesPresented() const {
    return frames_;
}
DrawCounts& HeadlessBackend::Counts() {
    return counts_;
}
void HeadlessBackend::ResetCounts() {
    counts_ = DrawCounts{};
    quads_.clear();
}
const std::vector<RecordedQuad>& HeadlessBackend::RecordedQuads() const {
    return quads_;
}
Options& HeadlessBackend::Settings() {
    return options_;
}

std::vector<DisplayMode> HeadlessBackend::DisplayModes() {
    return options_.modes;
}

bool HeadlessBackend::OpenDisplay(int width, int height, int depth, int hertz) {
    // Any windowed size above zero is accepted; depth 0 means windowed.
    if (options_.displayFails || width <= 0 || height <= 0) return false;
    if (depth != 0) {
        // Full screen needs a mode the "monitor" lists.
        bool listed =
            std::any_of(options_.modes.begin(), options_.modes.end(), [&](const DisplayMode& m) {
                // Hertz 0 matches any refresh rate, so 800 x 600 x 32 at 0 Hz matches the 60 Hz
                // entry, while a depth of 16 matches nothing in the default list.
                return m.width == width && m.height == height && m.depth == depth &&
                       (hertz == 0 || m.hertz == hertz);
            });
        if (!listed) return false;
    }
    displayWidth = width;
    displayHeight = height;
    displayDepth = depth;
    displayOpen = true;
    return true;
}

void HeadlessBackend::CloseDisplay() {
    displayOpen = false;
    displayWidth = displayHeight = displayDepth = 0;
}

void HeadlessBackend::SetWindowTitle(const std::string& title) {
    windowTitle = title;
}
void HeadlessBackend::SetWindowIcon(int width, int height, const uint32_t* argb) {
    iconWidth = width;
    iconHeight = height;
    // Reads width times height pixels from argb, which must hold that many.
    iconPixels.assign(argb, argb + size_t(width) * size_t(height));
}
void HeadlessBackend::SetPointerVisible(bool visible) {
    pointerVisible = visible;
}
void HeadlessBackend::WarpPointer(int realX, int realY) {
    // The move goes to the shared layer as if the pointer had actually moved there.
    PostMouseMove(realX, realY);
}

// No time passes even when asked to wait for the vertical blank, which keeps paced runs free of
// real delays.
void HeadlessBackend::Present(bool) {
    ++counts_.presents;
}

// This counter, not Present, drives the script. It advances whichever display part is presenting.
void HeadlessBackend::FramePresented() {
    ++frames_;
}

TextureRef HeadlessBackend::CreateTexture(int width, int height, const uint32_t* argb,
                                          bool filtered, bool mipmapped) {
    if (width <= 0 || height <= 0) return nullptr;
    auto texture = std::make_shared<HeadlessTexture>();
    texture->width = width;
    texture->height = height;
    texture->filtered = filtered;
    texture->mipmapped = mipmapped;
    if (argb)
        texture->pixels.assign(argb, argb + size_t(width) * size_t(height));
    else
        texture->pixels.assign(size_t(width) * size_t(height), 0);
    ++counts_.texturesCreated;
    return texture;
}

void HeadlessBackend::UpdateTexture(Texture& texture, int x, int y, int width, int height,
                                    const uint32_t* argb) {
    // Textures from another back end carry no pixel store here and are ignored.
    auto* own = dynamic_cast<HeadlessTexture*>(&texture);
    if (!own || !argb) return;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            int tx = x + column, ty = y + row;
            // Each texel is clipped on its own, so a rectangle partly outside the texture still
            // writes its inside part. Source rows are `width` texels apart.
            if (tx >= 0 && ty >= 0 && tx < own->width && ty < own->height)
                own->pixels[size_t(ty) * size_t(own->width) + size_t(tx)] =
                    argb[size_t(row) * size_t(width) + size_t(column)];
        }
}

void HeadlessBackend::SetVirtualSize(int, int) {}

void HeadlessBackend::Clear(uint8_t, uint8_t, uint8_t) {
    ++counts_.clears;
}

void HeadlessBackend::DrawQuad(Texture* texture, BlendMode blend, const Vertex corners[4]) {
    ++counts_.quads;
    ++counts_.quadsByBlend[DrawnBlend(blend)];
    // The tally is indexed by DrawnBlend's result, while the recorded quad keeps the mode exactly
    // as it was passed. The corners are copied by value.
    if (options_.recordQuads)
        quads_.push_back({texture, blend, {corners[0], corners[1], corners[2], corners[3]}});
}

// The back buffer is not kept, so what is copied is blank.
void HeadlessBackend::CopyToTexture(Texture& texture, int dstX, int dstY, int, int, int width,
                                    int height) {
    if (width <= 0 || height <= 0) return;
    std::vector<uint32_t> blank(size_t(width) * size_t(height), 0);
    // Routing through UpdateTexture gives the same clipping to the texture's bounds.
    UpdateTexture(texture, dstX, dstY, width, height, blank.data());
}

bool HeadlessBackend::ReadPixels(int, int, int width, int height, uint32_t* argb) {
    if (!displayOpen || width <= 0 || height <= 0 || !argb) return false;
    // A successful read always yields zeros, since no frame contents are kept.
    std::fill(argb, argb + size_t(width) * size_t(height), 0u);
    return true;
}

void HeadlessBackend::PumpEvents() {
    // Every event due at or before the current frame count applies in one pump, in script order.
    while (nextEvent_ < script_.size() && script_[nextEvent_].frame <= frames_) {
        const ScriptEvent event = script_[nextEvent_++];
        // Joystick events for a port with no configured pad are dropped.
        Joystick* pad = event.port >= 0 && size_t(event.port) < options_.joysticks.size()
                            ? &options_.joysticks[size_t(event.port)]
                            : nullptr;
        switch (event.kind) {
            case ScriptEvent::KeyDown:
                PostKeyDown(event.code);
                if (KeyTypesItsCode(event.code)) PostTypedChar(event.code);  // as on the desktop
                break;
            case ScriptEvent::KeyUp:
                PostKeyUp(event.code);
                break;
            case ScriptEvent::Text:
                PostTypedChar(event.code);
                break;
            case ScriptEvent::MouseMove: {
                // Scripts speak virtual coordinates; the shared layer expects window
                // pixels. The sizes come from the shared layer, as the display part
                // in use may be another back end's.
                int virtualWidth = VirtualScreenWidth(), virtualHeight = VirtualScreenHeight();
                // With a 320 x 240 virtual screen on a 640 x 480 display, sx and sy are 2, so a
                // script point (10, 20) posts (20, 40). A virtual size of 0 leaves coordinates
                // unscaled.
                double sx = virtualWidth > 0 ? double(DisplayWidth()) / virtualWidth : 1.0;
                double sy = virtualHeight > 0 ? double(DisplayHeight()) / virtualHeight : 1.0;
                PostMouseMove(event.x * sx, event.y * sy);
                break;
            }
            case ScriptEvent::MouseDown:
                PostMouseButton(event.code, true);
                break;
            case ScriptEvent::MouseUp:
                PostMouseButton(event.code, false);
                break;
            case ScriptEvent::Close:
                PostCloseRequest();
                break;
            case ScriptEvent::Signal:
                // The signal's handler runs now, inside PumpEvents.
                std::raise(event.code);
                break;
            case ScriptEvent::JoyAxis:
                if (pad && event.code >= 0 && event.code < 6)
                    pad->axes[size_t(event.code)] = std::clamp(event.x, -1.0, 1.0);
                break;
            case ScriptEvent::JoyButtonDown:
            case ScriptEvent::JoyButtonUp:
                if (pad && event.code >= 0 && event.code < 32)
                    pad->buttons[size_t(event.code)] = event.kind == ScriptEvent::JoyButtonDown;
                break;
            case ScriptEvent::JoyHat:
                if (pad) pad->hat = event.x;
                break;
        }
    }
    // Applied events are dropped now and then, so a script fed for hours stays small.
    if (nextEvent_ >= 4096) {
        // nextEvent_ returns to 0 together with the erase, so Schedule's search start still marks
        // the first pending event.
        script_.erase(script_.begin(), script_.begin() + static_cast<std::ptrdiff_t>(nextEvent_));
        nextEvent_ = 0;
    }
}

int HeadlessBackend::JoystickCount() {
    return static_cast<int>(options_.joysticks.size());
}

std::string HeadlessBackend::JoystickName(int port) {
    // Unknown ports read as an empty name, mask 0, released buttons, centred axes and hat -1.
    return port >= 0 && port < JoystickCount() ? options_.joysticks[size_t(port)].name : "";
}

int HeadlessBackend::JoystickButtonMask(int port) {
    return port >= 0 && port < JoystickCount() ? options_.joysticks[size_t(port)].buttonMask : 0;
}

bool HeadlessBackend::JoystickButtonHeld(int button, int port) {
    if (port < 0 || port >= JoystickCount() || button < 0 || button >= 32) return false;
    return options_.joysticks[size_t(port)].buttons[size_t(button)];
}

double HeadlessBackend::JoystickAxis(int port, int axis) {
    if (port < 0 || port >= JoystickCount() || axis < 0 || axis >= 6) return 0;
    return options_.joysticks[size_t(port)].axes[size_t(axis)];
}

double HeadlessBackend::JoystickHat(int port) {
    return port >= 0 && port < JoystickCount() ? options_.joysticks[size_t(port)].hat : -1;
}

std::vector<std::string> HeadlessBackend::AudioDevices() {
    // There is either one device or none.
    if (!options_.audioDevice) return {};
    return {"Headless Output"};
}

bool HeadlessBackend::OpenAudio(const std::string& device) {
    if (!options_.audioDevice) return false;
    std::vector<std::string> devices = AudioDevices();
    // An empty name asks for the default and always succeeds while a device exists; any other name
    // must match exactly.
    if (!device.empty() && std::find(devices.begin(), devices.end(), device) == devices.end())
        return false;
    audioOpen_ = true;
    return true;
}

bool HeadlessBackend::AudioOpen() {
    return audioOpen_;
}
void HeadlessBackend::PrepareSound(SoundData&) {}

std::unique_ptr<Voice> HeadlessBackend::CreateVoice() {
    return std::make_unique<ClockVoice>(millis_);
}

uint32_t HeadlessBackend::Millis() {
    return *millis_;
}

void HeadlessBackend::Sleep(int millis) {
    // Zero and negative sleeps leave the clock alone; the uint32_t sum wraps, which ClockVoice's
    // unsigned subtraction tolerates.
    if (millis > 0) *millis_ += static_cast<uint32_t>(millis);
}

CalendarTime HeadlessBackend::Now() {
    return options_.now;
}

}  // namespace platform::headless
