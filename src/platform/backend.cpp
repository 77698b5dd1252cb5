// The installed back end, a do-nothing back end for calls made before one is
// installed, and the reset of every piece of shared platform state.
#include "platform/backend.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/graphics_state.h"
#include "platform/shared_state.h"

namespace platform {
namespace {

// Answers every call harmlessly, so a tool or test that forgets to install a
// back end gets a failed OpenDisplay and silence instead of a crash.
class NullBackend final : public Backend {
public:
    std::string Name() const override { return "none"; }
    std::vector<DisplayMode> DisplayModes() override { return {}; }
    bool OpenDisplay(int, int, int, int) override { return false; }
    void CloseDisplay() override {}
    void SetWindowTitle(const std::string&) override {}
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
    void DrawQuad(Texture*, int, const Vertex[4]) override {}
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
    uint32_t Millis() override {
        using namespace std::chrono;
        return static_cast<uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Sleep(int millis) override {
        if (millis > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millis));
    }
    CalendarTime Now() override {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec};
    }
};

struct BackendState {
    std::unique_ptr<Backend> installed;
    NullBackend fallback;
};
BackendState backendState;

}  // namespace

void InstallBackend(std::unique_ptr<Backend> backend) {
    // The layer's own textures belong to the old back end's renderer.
    Graphics().white.reset();
    Graphics().builtInFont.reset();
    backendState.installed = std::move(backend);
}

Backend& CurrentBackend() {
    if (backendState.installed) return *backendState.installed;
    return backendState.fallback;
}

bool HasBackend() {
    return backendState.installed != nullptr;
}

void ResetSharedState() {
    ResetRandomState();
    ResetInputState();
    ResetAudioState();
    ResetGraphicsState();
}

}  // namespace platform
