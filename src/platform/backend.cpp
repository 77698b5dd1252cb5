// SPDX-License-Identifier: Zlib
// The installed back end's parts, the do-nothing parts that stand in for a
// missing one, the real clock, and the reset of every piece of shared platform state.
#include "platform/backend.h"

#include <chrono>
#include <ctime>
#include <thread>
#include <utility>

#include "platform/shared_state.h"
#include "platform/system_calls.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_wait.h"
#endif

namespace platform {
namespace {

// Answers every call harmlessly, so a tool or test that forgets to install a
// back end gets a failed OpenDisplay and silence instead of a crash.
class NullDevices final : public DisplayPart, public InputPart, public AudioPart {
public:
    std::vector<DisplayMode> DisplayModes() override { return {}; }
    bool OpenDisplay(int, int, int, int) override { return false; }
    void CloseDisplay() override {}
    void SetWindowTitle(const std::string&) override {}
    void SetWindowIcon(int, int, const uint32_t*) override {}
    void SetPointerVisible(bool) override {}
    void WarpPointer(int, int) override {}
    void Present(bool) override {}
    TextureRef CreateTexture(int width, int height, const uint32_t*, bool, bool) override {
        auto texture = std::make_shared<Texture>();
        texture->width = width;
        texture->height = height;
        return texture;
    }
    void UpdateTexture(Texture&, int, int, int, int, const uint32_t*) override {}
    void SetVirtualSize(int, int) override {}
    void Clear(uint8_t, uint8_t, uint8_t) override {}
    void DrawQuad(Texture*, BlendMode, const Vertex[4]) override {}
    void CopyToTexture(Texture&, int, int, int, int, int, int) override {}
    bool ReadPixels(int, int, int, int, uint32_t*) override { return false; }
    void PumpEvents() override {}
    int JoystickCount() override { return 0; }
    std::string JoystickName(int) override { return ""; }
    int JoystickButtonMask(int) override { return 0; }
    bool JoystickButtonHeld(int, int) override { return false; }
    double JoystickAxis(int, int) override { return 0; }
    double JoystickHat(int) override { return -1; }
    std::vector<std::string> AudioDevices() override { return {}; }
    bool OpenAudio(const std::string&) override { return false; }
    bool AudioOpen() override { return false; }
    void PrepareSound(SoundData&) override {}
    std::unique_ptr<Voice> CreateVoice() override { return nullptr; }
};

class SystemClock final : public ClockPart {
public:
    uint32_t Millis() override {
        using namespace std::chrono;
        // Unsigned: wraps after 49 days, as the callers expect of a millisecond counter.
        return static_cast<uint32_t>(
            duration_cast<milliseconds>(steady_clock::now() - start_).count());
    }
    void Sleep(int millis) override {
#ifdef __EMSCRIPTEN__
        // The page's thread: sleeping is handing it back to the browser.
        if (millis > 0) web::BrowserWait(millis);
#else
        if (millis > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millis));
#endif
    }
    CalendarTime Now() override {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        LocalTimeOf(t, local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec};
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The installed parts, each filled in with a null part when the back end lacks it.
struct BackendState {
    Backend installed;
};
BackendState backendState;

std::shared_ptr<NullDevices> NullParts() {
    static const std::shared_ptr<NullDevices> devices = std::make_shared<NullDevices>();
    return devices;
}

}  // namespace

std::shared_ptr<ClockPart> CreateSystemClock() {
    return std::make_shared<SystemClock>();
}

void InstallBackend(Backend backend) {
    // The layer's own textures belong to the old back end's renderer.
    ReleaseLayerTextures();
    if (backend.name.empty()) backend.name = "none";
    if (!backend.display) backend.display = NullParts();
    if (!backend.input) backend.input = NullParts();
    if (!backend.audio) backend.audio = NullParts();
    if (!backend.clock) backend.clock = CreateSystemClock();
    // The old parts go only after the new ones are in place: a part's destructor
    // may still reach the platform layer.
    Backend old = std::exchange(backendState.installed, std::move(backend));
}

const Backend& CurrentBackend() {
    if (!backendState.installed.display) InstallBackend({});
    return backendState.installed;
}

DisplayPart& CurrentDisplay() {
    return *CurrentBackend().display;
}
InputPart& CurrentInput() {
    return *CurrentBackend().input;
}
AudioPart& CurrentAudio() {
    return *CurrentBackend().audio;
}
ClockPart& CurrentClock() {
    return *CurrentBackend().clock;
}

void ResetSharedState() {
    ResetRandomState();
    ResetInputState();
    ResetAudioState();
    ResetGraphicsState();
}

}  // namespace platform
