// SPDX-License-Identifier: Zlib
// The settings panel: sliding, the graphics column with "Apply", the binding
// boxes of four players, the audio column with its sliders and joystick list,
// and the glowing icons they are drawn with.
#include "framework/screens/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/base/base_context.h"
#include "framework/base/draw_helpers.h"
#include "framework/base/input_mapping.h"
#include "framework/base/setup_file.h"
#include "framework/base/shell_state.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "platform/keys.h"
#include "platform/system.h"

int RestartNoteTop(int fontHeight) {
    // The label's line is placed as DrawTextAt centres it.
    const int labelBottom = 44 - fontHeight / 2 + fontHeight;
    return std::max(50, labelBottom + 1);
}

namespace {

using platform::KeyBackspace;
using platform::KeyDown;
using platform::KeyLeft;
using platform::KeyRight;
using platform::KeyUp;
constexpr int IconCells = 64;
constexpr int MaxDriverLabels = 6;

// Icon cells of the 16 x 16 strip.
constexpr int KeyBoxCell = 3;
constexpr int HatBoxCell = 8;
constexpr int AxisBoxCell = 9;
constexpr int ButtonBoxCell = 10;
// A binding box is 48 pixels, its dark inside the middle 36 (within the
// rim); a name's advances keep 2 clear of the rim either side, room for a
// last letter whose picture reaches past its advance.
constexpr int BindingNameRoom = 32;
// A long key name is narrowed to step / NarrowingSteps of its width, never
// below half.
constexpr int NarrowingSteps = 16;
constexpr int NarrowestStep = NarrowingSteps / 2;
constexpr int SliderLeftCell = 21;
constexpr int SliderRightCell = 22;
constexpr int SliderKnobCell = 23;

int PanelY() {
    return Screens.SettingsPanel.SettingsPanelY;
}

// Cursor presses of this frame, for stepping the resolution.
struct CursorPresses {
    int up = 0;    // right or up
    int down = 0;  // left or down
};
CursorPresses Cursors;

int ClampCell(int cell) {
    return std::clamp(cell, 0, IconCells - 1);
}

std::string FirstLine(const std::string& text) {
    size_t bar = text.find('|');
    return bar == std::string::npos ? text : text.substr(0, bar);
}

void DrawGraphicsColumn() {
    int p = PanelY();
    SetDrawColour(80, 255, 80, 1.0);
    DrawTextAt(20, p + 4, "Graphics", 0, 0);

    OptionItem(Setting::Fullscreen, 20, 30, 13, "Windowed", "Fullscreen");

    int overResolution = OptionItem(Setting::Widescreen, 20, 70, 11, "Resolution");
    if (overResolution == 1 || MouseInRect(20, p + 70, 200, 70)) {
        int up = Cursors.up + Base.Frame.LeftClicks;
        int down = Cursors.down + Base.Frame.RightClicks;
        int steps[2] = {up > 0 ? 1 : 0, down > 0 ? -1 : 0};
        for (int step : steps) {
            if (step == 0) continue;
            int& index = Base.Setup.Settings[Setting::ResolutionIndex];
            index = StepResolutionIndex(index, step, Services.Graphics.ModeCount);
            // With no modes listed there is nothing to choose: the requested
            // size stays as it is rather than becoming 0 x 0.
            if (Services.Graphics.ModeCount > 0) {
                Base.Setup.Settings[Setting::Width] = Services.Graphics.ModeWidths[index];
                Base.Setup.Settings[Setting::Height] = Services.Graphics.ModeHeights[index];
            }
        }
    }

    SetDrawScale(1.0);
    DrawTextAt(20, p + 108,
               platform::IntToText(Base.Setup.Settings[Setting::Width]) + "x" +
                   platform::IntToText(Base.Setup.Settings[Setting::Height]),
               0, 0);

    OptionItem(Setting::SlowSystem, 20, 146, 18, "Draw all Frames|Decent System",
               "Frameskip|Slow System");
    OptionItem(Setting::GfxEngine, 20, 184, 18, "OpenGL|Optimum", "DirectX 9|Alternative",
               "DirectX 7|Backup");

    SetDrawScale(1.0);
    SetDrawColour(0, 120, 0, 0.5);
    int applyWidth = platform::StringWidth("Apply") + 4;
    int applyHeight = platform::FontHeight() + 4;
    if (MouseInRect(18, p + 258, applyWidth, applyHeight)) {
        platform::DrawRect(18, p + 258, applyWidth, applyHeight);
        if (Base.Frame.LeftClicks > 0) {
            Base.Frame.LeftClicks = 0;
            Screens.SettingsPanel.SettingsOpen = 0;
            SaveSetup();
            ApplyGraphicsSettings();
        }
    }
    SetDrawColour(80, 255, 80, 1.0);
    // Applying reloads the fonts: select the panel's font again.
    SelectFontEntry(FontRole::Panel);
    DrawTextAt(20, PanelY() + 260, "Apply", 0, 0);
}

void DrawControlsColumn() {
    int x = 250;
    int y = PanelY() + 10;
    int players = std::clamp(Screens.SettingsPanel.ControlPlayers, 0, 4);
    for (int player = 1; player <= players; player++) {
        int s = (player - 1) * 20;
        SetDrawColour(80, 255, 80, 1.0);
        BindingBox(s + CtrlUp, x + 50, y);
        BindingBox(s + CtrlLeft, x, y + 50);
        BindingBox(s + CtrlRight, x + 100, y + 50);
        BindingBox(s + CtrlDown, x + 50, y + 50);
        SetDrawColour(255, 255, 80, 1.0);
        BindingBox(s + CtrlButton4, x + 190, y);
        SetDrawColour(80, 80, 255, 1.0);
        BindingBox(s + CtrlButton3, x + 155, y + 30);
        SetDrawColour(255, 80, 80, 1.0);
        BindingBox(s + CtrlButton2, x + 225, y + 30);
        SetDrawColour(80, 255, 80, 1.0);
        BindingBox(s + CtrlButton1, x + 190, y + 60);
        y += 150;
        if (player == 2) {
            y = PanelY() + 10;
            x += 400;
        }
    }
}

void DrawAudioColumn() {
    int p = PanelY();
    int x = Services.Graphics.VirtualWidth - 280;
    OptionItem(Setting::AudioDriver, x, 20, 24, "AUDIO");

    SetDrawScale(1.0);
    SetDrawColour(255, 180, 180, 1.0);
    DrawTextAt(x, p + RestartNoteTop(platform::FontHeight()), "Changes require a Restart", 0, 0);

    struct Slider {
        int slot;
        int y;
        const char* label;
    };
    const Slider sliders[] = {{Setting::MasterVolume, 70, "Master Volume"},
                              {Setting::SoundVolume, 120, "Sounds"},
                              {Setting::MusicVolume, 170, "Music"}};
    for (const Slider& slider : sliders) {
        int value = VolumeSlider(Base.Setup.Settings[slider.slot], x, p + slider.y, slider.label);
        Base.Setup.Settings[slider.slot] = SnapVolume(value);
    }

    int y = p + 230;
    for (int port = 1; port <= std::min(Base.Input.JoyPorts, MaxJoysticks); port++) {
        if (platform::JoystickButtonHeld(0, port - 1)) {
            SetDrawColour(255, 255, 80);
        } else {
            SetDrawColour(80, 255, 80);
        }
        platform::SetAlpha(Base.Input.JoyPresent[port] == 0 ? 0.2 : 1.0);
        const std::string& name = Base.Input.JoyNames[port];
        if (MouseInRect(x, y, platform::StringWidth(name), 14) && Base.Frame.LeftClicks > 0) {
            Base.Frame.LeftClicks = 0;
            // Switched off, the joystick counts for nothing anywhere.
            Base.Input.JoyPresent[port] = 1 - Base.Input.JoyPresent[port];
        }
        DrawTextAt(x, y, name, 0, 0);
        y += 15;
    }
}

// The names longer than a binding box holds legibly at the smallest window
// (about five letters in its 20 screen pixels there), as keyboards print
// them; everywhere else, and in the setup file, the key keeps its full name.
const std::pair<const char*, const char*> ShortKeyNames[] = {
    {"Return", "Ret"},       {"Escape", "Esc"},     {"Delete", "Del"},       {"Insert", "Ins"},
    {"Page Up", "PgUp"},     {"Page Down", "PgDn"}, {"CapsLock", "Caps"},    {"NumLock", "Num"},
    {"ScrollLock", "ScrLk"}, {"LControl", "LCtrl"}, {"RControl", "RCtrl"},   {"Sys Left", "LSys"},
    {"Sys Right", "RSys"},   {"Volume Up", "Vol+"}, {"Volume Down", "Vol-"}, {"Execute", "Exec"},
    {"Select", "Sel"},       {"Screen", "Scrn"},
};

}  // namespace

int StepResolutionIndex(int index, int step, int modeCount) {
    int next = index + step;
    if (step > 0 && next > modeCount) next = 1;
    if (next < 1) next = modeCount;
    // An index from before the list last shrank lands back inside it.
    if (next > modeCount) next = modeCount > 0 ? modeCount : next;
    return std::clamp(next, 0, MaxModes);
}

int SnapVolume(int value) {
    if (value < 6) return 0;
    if (value > 94) return 100;
    return value;
}

void DrawGlowSprite(const platform::Image& image, int x, int y, int frame,
                    const platform::Image& glow, double glowScale, double glowAlpha) {
    if (Base.Setup.Settings[Setting::SlowSystem] == 1 && Base.Frame.FrameParity == 1) return;
    if (!image) return;
    double sx = 1, sy = 1;
    platform::CurrentScale(sx, sy);
    double alpha = platform::CurrentAlpha();
    const platform::BlendMode blend = platform::CurrentBlend();

    double cx = x + platform::ImageFrameWidth(image) * sx / 2;
    double cy = y + platform::ImageFrameHeight(image) * sy / 2;
    if (Base.Sprites.SpriteCounts[MainSpriteClass] < Base.Sprites.SpriteBudgets[MainSpriteClass]) {
        Base.Sprites.SpriteCounts[MainSpriteClass] += 1;
        platform::DrawImageFrame(image, cx, cy, frame);
    }

    platform::SetScaleXY(glowScale * sx, glowScale * sy);
    platform::SetAlpha(alpha * glowAlpha);
    platform::SetBlend(platform::LightBlend);
    if (Base.Sprites.SpriteCounts[GlowSpriteClass] < Base.Sprites.SpriteBudgets[GlowSpriteClass]) {
        Base.Sprites.SpriteCounts[GlowSpriteClass] += 1;
        platform::DrawImageFrame(glow ? glow : image, cx, cy, frame);
    }

    platform::SetScaleXY(sx, sy);
    platform::SetAlpha(alpha);
    platform::SetBlend(blend);
}

int OptionItem(int slot, int x, int y, int iconBase, const std::string& label0,
               const std::string& label1, const std::string& label2, const std::string& label3,
               const std::string& label4, const std::string& label5) {
    std::array<std::string, OptionLabelCount> labels = {label0, label1, label2,
                                                        label3, label4, label5};
    if (labels[0] == "AUDIO") {
        int names = std::min(static_cast<int>(Base.Setup.AudioDriverNames.size()), MaxDriverLabels);
        for (int i = 0; i < names; i++)
            labels[i] = "Audio Driver|" + Base.Setup.AudioDriverNames[i];
    }

    int v = Base.Setup.Settings[slot];
    int count = 1;
    for (int k = 1; k < OptionLabelCount; k++) {
        if (!labels[k].empty()) count = k + 1;
    }
    bool ownLabel = v >= 1 && v < OptionLabelCount && !labels[v].empty();
    const std::string& text = ownLabel ? labels[v] : labels[0];

    int p = PanelY();
    SetDrawScale(1.0);
    SelectFontEntry(FontRole::Panel);
    size_t bar = text.find('|');
    if (bar == std::string::npos) {
        DrawTextAt(x + 38, p + y + 16, text, 0, 1);
    } else {
        DrawTextAt(x + 38, p + y + 8, text.substr(0, bar), 0, 1);
        DrawTextAt(x + 38, p + y + 24, text.substr(bar + 1), 0, 1);
    }

    SetDrawScale(2.0);
    int width = platform::StringWidth(FirstLine(text));
    int cell = ClampCell(iconBase + v);
    if (!MouseInRect(x, p + y, width + 38, 32)) {
        DrawSprite(Services.Resources.IconsSharp, x, p + y, cell, MainSpriteClass);
        return 0;
    }
    DrawGlowSprite(Services.Resources.IconsSharp, x, p + y, cell, Services.Resources.Icons, 1.1,
                   0.8);
    if (Base.Frame.LeftClicks > 0) Base.Setup.Settings[slot] = platform::Wrap(v + 1, count);
    return 1;
}

int VolumeSlider(int value, int x, int y, const std::string& label) {
    SetDrawColour(80, 255, 80);
    SetDrawScale(3.1, 1.5);
    DrawSprite(Services.Resources.IconsSharp, x - 2, y, SliderLeftCell, MainSpriteClass);
    DrawSprite(Services.Resources.IconsSharp, x + 48, y, SliderRightCell, MainSpriteClass);

    SetDrawColour(255, 80, 80);
    SetDrawScale(1.0, 1.5);
    DrawSprite(Services.Resources.IconsSharp, x + value - 9, y, SliderKnobCell, MainSpriteClass);

    SetDrawColour(80, 180, 255);
    if (MouseInRect(x - 2, y - 4, 100, 24) && platform::MouseHeld(1)) {
        value = Base.Frame.MouseX - (x - 2);
    }
    SetDrawScale(1.0);
    DrawTextAt(x, y + 20, label + " : " + platform::IntToText(value), 0, 0);
    return value;
}

std::string BindingBoxName(int input) {
    const std::string name = KeyName(input);
    for (const auto& [full, shortName] : ShortKeyNames)
        if (name == full) return shortName;
    return name;
}

void BindingBox(int slot, int x, int y) {
    if (slot < 0 || slot >= KeyMapSlots) return;
    int old = Base.Input.KeyMap[slot];
    double lit = 0;
    if (MouseInRect(x, y, 48, 48) && Screens.SettingsPanel.SettingsPanelY >= 0) {
        lit = 1;
        int captured = CaptureInput();
        if (captured > KeyBackspace) {
            Base.Input.KeyMap[slot] = captured;
        } else if (captured == KeyBackspace) {
            Base.Input.KeyMap[slot] = 0;
        }
    }
    if (InputDown(Base.Input.KeyMap[slot])) lit = 1;

    int sub = old % 50;
    int cell = -1;
    int textX = x + 24, textY = y + 24;
    std::string text = BindingBoxName(Base.Input.KeyMap[slot]);
    if (old == 0) {
        cell = KeyBoxCell;
        text = "?!";
    } else if (old > 8 && old < 255) {
        cell = KeyBoxCell;
    } else if (old >= 300 && sub < 12) {
        cell = AxisBoxCell;
        textX = x;
        textY = y;
    } else if (old >= 300 && sub >= 20 && sub <= 29) {
        cell = HatBoxCell;
        textX = x;
        textY = y;
    } else if (old >= 300 && sub >= 30) {
        cell = ButtonBoxCell;
    }
    if (cell < 0) return;

    SetDrawScale(3.0);
    DrawGlowSprite(Services.Resources.IconsSharp, x, y, cell, Services.Resources.Icons, 1.1, lit);
    SetDrawScale(1.0);
    // A name wider than the box's inside ("Right", "Space" in a narrow window's
    // larger font) is drawn smaller to fit it: over the rim its first and last
    // letters would be lost in the rim's colour ("Down" read as "Jown").
    const int width = platform::StringWidth(text);
    if (width <= BindingNameRoom) {
        DrawTextAt(textX, textY, text, 1, 1);
        return;
    }
    // Narrowed only, keeping the letters' height: they are rendered at that
    // width, their stems on whole pixels, and take a little more or less
    // than the scaled width. The narrowing is one of a few fixed steps, the
    // widest whose drawn name fits, so however many boxes show a long name
    // the font is rendered at no more widths than the steps (each width is
    // rendered once and kept; a width per name would render the font anew
    // every frame once the boxes show more names than the font keeps).
    int step =
        std::clamp(static_cast<int>(std::floor(BindingNameRoom * NarrowingSteps / double(width))),
                   NarrowestStep, NarrowingSteps - 1);
    double fit = double(step) / NarrowingSteps;
    SetDrawScale(fit, 1.0);
    double drawn = platform::DrawnStringWidth(text);
    while (drawn > BindingNameRoom && step > NarrowestStep) {
        fit = double(--step) / NarrowingSteps;
        SetDrawScale(fit, 1.0);
        drawn = platform::DrawnStringWidth(text);
    }
    DrawTextAt(static_cast<int>(std::lround(textX - drawn / 2)),
               static_cast<int>(std::lround(textY - platform::DrawnFontHeight() / 2)), text, 0, 0);
    SetDrawScale(1.0);
}

int SettingsMenu() {
    Base.Frame.LeftClicks = platform::MousePresses(1);
    Base.Frame.RightClicks = platform::MousePresses(2);
    // Read every frame, like the clicks: cursor presses made during a game
    // must not pile up and step the resolution when the panel next opens.
    Cursors.up = platform::KeyPresses(KeyRight) + platform::KeyPresses(KeyUp);
    Cursors.down = platform::KeyPresses(KeyLeft) + platform::KeyPresses(KeyDown);

    int& panelY = Screens.SettingsPanel.SettingsPanelY;
    if (Screens.SettingsPanel.SettingsOpen == 1 && panelY < 0) panelY += PanelSlideStep;
    if (Screens.SettingsPanel.SettingsOpen == 0 && panelY > PanelClosedY) panelY -= PanelSlideStep;
    if (panelY <= PanelClosedY) return 0;

    int p = panelY;
    int vw = Services.Graphics.VirtualWidth;
    SelectFontEntry(FontRole::Panel);
    ResetDrawState();
    platform::SetBlend(platform::ShadeBlend);
    SetDrawColour(40, 40, 40, 0.8);
    platform::DrawRect(0, 0, vw, p + 300);
    platform::SetBlend(platform::AlphaBlend);
    SetDrawColour(80, 80, 80, 0.4);
    platform::DrawRect(0, 0, vw, p + 298);
    SetDrawColour(180, 255, 180, 1.0);
    platform::DrawRect(0, p + 298, vw, 2);

    // The panel's own icons count against fresh budgets.
    Base.Sprites.SpriteCounts[MainSpriteClass] = 0;
    Base.Sprites.SpriteCounts[GlowSpriteClass] = 0;

    DrawGraphicsColumn();
    if (Base.Shell.PointerMode == 0) DrawControlsColumn();
    DrawAudioColumn();
    return 0;
}
