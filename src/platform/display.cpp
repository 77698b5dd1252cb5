// SPDX-License-Identifier: Zlib
// The display: back-end driver choice, opening and closing, display modes,
// Flip and its software frame timer, the virtual screen, the pointer and
// reading the back buffer.
#include <algorithm>
#include <vector>

#include "platform/graphics_state.h"
#include "platform/input_state.h"
#include "platform/pixmap_data.h"

namespace platform {
namespace {

const GraphicsBackEnd& OpenGLDriver() {
    static const GraphicsBackEnd driver =
        std::make_shared<GraphicsDriver>(GraphicsDriver{"OpenGL"});
    return driver;
}

}  // namespace

GraphicsBackEnd OpenGLBackEnd() {
    return OpenGLDriver();
}
// Only one graphics interface exists on this system.
GraphicsBackEnd DirectX9BackEnd() {
    return nullptr;
}
GraphicsBackEnd DirectX7BackEnd() {
    return nullptr;
}

void SelectGraphicsBackEnd(const GraphicsBackEnd& driver, int) {
    // The flags ask for a back buffer, which every display here has.
    Graphics().driver = driver;
    Graphics().driverChosen = true;
}

bool OpenDisplay(int width, int height, int depth, int hertz, int) {
    GraphicsState& g = Graphics();
    if (g.driverChosen && !g.driver) return false;
    if (width <= 0 || height <= 0 || width > MaxPixmapSide || height > MaxPixmapSide) return false;
    DisplayPart& backend = CurrentDisplay();
    if (g.open) {
        backend.CloseDisplay();
        g.open = false;
        g.width = g.height = 0;
    }
    if (!backend.OpenDisplay(width, height, depth, hertz)) return false;
    g.open = true;
    g.width = width;
    g.height = height;
    g.depth = depth;
    g.hertz = hertz > 0 ? hertz : 0;
    g.draw = DrawState{};
    g.virtualWidth = width;
    g.virtualHeight = height;
    backend.SetVirtualSize(width, height);
    if (!g.title.empty()) backend.SetWindowTitle(g.title);
    g.flipDue = CurrentClock().Millis();
    g.flipRemainder = 0;
    WhiteTexture();
    return true;
}

std::string DisplayFailure() {
    return CurrentDisplay().DisplayFailure();
}

void CloseDisplay() {
    GraphicsState& g = Graphics();
    if (!g.open) return;
    CurrentDisplay().CloseDisplay();
    g.open = false;
    g.width = g.height = g.depth = 0;
}

bool DisplayIsOpen() {
    return Graphics().open;
}
int DisplayWidth() {
    return Graphics().width;
}
int DisplayHeight() {
    return Graphics().height;
}

void SetWindowTitle(const std::string& title) {
    Graphics().title = title;
    CurrentDisplay().SetWindowTitle(title);
}

void SetWindowIcon(const Pixmap& icon) {
    if (!icon || icon->width <= 0 || icon->height <= 0 || icon->width > MaxWindowIconSide ||
        icon->height > MaxWindowIconSide ||
        icon->pixels.size() != size_t(icon->width) * size_t(icon->height)) {
        return;
    }
    CurrentDisplay().SetWindowIcon(icon->width, icon->height, icon->pixels.data());
}

int DisplayModeCount() {
    return static_cast<int>(CurrentDisplay().DisplayModes().size());
}

void DisplayModeAt(int index, int& width, int& height, int& depth, int& hertz) {
    std::vector<DisplayMode> modes = CurrentDisplay().DisplayModes();
    DisplayMode mode;
    if (index >= 0 && size_t(index) < modes.size()) mode = modes[size_t(index)];
    width = mode.width;
    height = mode.height;
    depth = mode.depth;
    hertz = mode.hertz;
}

bool DisplayModeExists(int width, int height, int depth, int hertz) {
    std::vector<DisplayMode> modes = CurrentDisplay().DisplayModes();
    auto matches = [](int wanted, int actual) { return wanted == 0 || wanted == actual; };
    return std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) {
        return matches(width, m.width) && matches(height, m.height) && matches(depth, m.depth) &&
               matches(hertz, m.hertz);
    });
}

namespace {

// Paces a windowed display with a known rate: waits until the next frame is due.
void WaitForFrameDue(GraphicsState& g) {
    g.flipDue += static_cast<uint32_t>(1000 / g.hertz);
    g.flipRemainder += 1000 % g.hertz;
    if (g.flipRemainder >= g.hertz) {
        g.flipRemainder -= g.hertz;
        g.flipDue += 1;
    }
    uint32_t now = CurrentClock().Millis();
    // Signed difference, so the timer keeps working when the clock wraps.
    int32_t ahead = static_cast<int32_t>(g.flipDue - now);
    if (ahead < 0) {
        g.flipDue = now;  // after a stall, carry on from now rather than rush to catch up
    } else if (ahead > 0) {
        CurrentDisplay().SubmitDrawing();  // the driver draws while this waits
        CurrentClock().Sleep(ahead);
    }
}

}  // namespace

void Flip(int sync) {
    GraphicsState& g = Graphics();
    if (!g.open) return;
    bool waitVblank = false;
    if (sync >= 0) {
        waitVblank = sync > 0;
    } else if (g.hertz > 0 && g.depth != 0) {
        // Full screen at a known rate: the vertical blank paces the frames.
        waitVblank = true;
    } else if (g.hertz > 0) {
        WaitForFrameDue(g);
    }
    CurrentDisplay().Present(waitVblank);
    CurrentInput().FramePresented();
}

void SubmitDrawing() {
    if (Graphics().open) CurrentDisplay().SubmitDrawing();
}

void Cls() {
    GraphicsState& g = Graphics();
    if (!g.open) return;
    CurrentDisplay().Clear(static_cast<uint8_t>(g.draw.clsR), static_cast<uint8_t>(g.draw.clsG),
                           static_cast<uint8_t>(g.draw.clsB));
}

void SetVirtualScreen(int width, int height) {
    GraphicsState& g = Graphics();
    if (width <= 0 || height <= 0) return;
    g.virtualWidth = width;
    g.virtualHeight = height;
    if (g.open) CurrentDisplay().SetVirtualSize(width, height);
}

int VirtualScreenWidth() {
    return Graphics().virtualWidth;
}
int VirtualScreenHeight() {
    return Graphics().virtualHeight;
}

void ShowPointer() {
    CurrentDisplay().SetPointerVisible(true);
}
void HidePointer() {
    CurrentDisplay().SetPointerVisible(false);
}

void MovePointer(int x, int y) {
    const GraphicsState& g = Graphics();
    double realX = x, realY = y;
    if (g.open && g.virtualWidth > 0 && g.virtualHeight > 0) {
        realX = double(x) * g.width / g.virtualWidth;
        realY = double(y) * g.height / g.virtualHeight;
    }
    CurrentDisplay().WarpPointer(static_cast<int>(realX), static_cast<int>(realY));
    // The warp's own motion event may come late or never; the position is known now.
    PostMouseMove(realX, realY);
}

double PointerX() {
    const GraphicsState& g = Graphics();
    double real = PointerRealX();
    return g.open && g.width > 0 ? real * g.virtualWidth / g.width : real;
}

double PointerY() {
    const GraphicsState& g = Graphics();
    double real = PointerRealY();
    return g.open && g.height > 0 ? real * g.virtualHeight / g.height : real;
}

Pixmap GrabPixmap(int x, int y, int width, int height) {
    const GraphicsState& g = Graphics();
    if (!g.open) return nullptr;
    // Only the part inside the display can be read.
    int64_t left = std::max(x, 0), top = std::max(y, 0);
    int64_t right = std::max(std::min(int64_t(x) + width, int64_t(g.width)), left);
    int64_t bottom = std::max(std::min(int64_t(y) + height, int64_t(g.height)), top);
    Pixmap pixmap = CreatePixmap(static_cast<int>(right - left), static_cast<int>(bottom - top));
    if (!pixmap) return nullptr;
    if (!CurrentDisplay().ReadPixels(static_cast<int>(left), static_cast<int>(top), pixmap->width,
                                     pixmap->height, pixmap->pixels.data()))
        return nullptr;
    return pixmap;
}

}  // namespace platform
