// SPDX-License-Identifier: Zlib
// The settings panel that slides over any screen on Tab: graphics options with
// "Apply", the key and joystick bindings of four players, and audio.
#pragma once

#include <array>
#include <string>

#include "framework/screens/screens_context.h"
#include "platform/graphics.h"

constexpr int PanelClosedY = -300;
constexpr int PanelSlideStep = 32;
constexpr int OptionLabelCount = 6;

// The panel's per-frame step, called by the end-of-frame step: samples the
// clicks, slides, and while visible draws and handles itself. Result 0.
int SettingsMenu();

// One option: an icon showing the value of Settings[slot] and its label; a
// left click steps the value through the non-empty labels. y is relative to
// the panel. A first label of "AUDIO" takes the labels from the audio driver
// names. 1 while the pointer is over it.
int OptionItem(int slot, int x, int y, int iconBase, const std::string& label0,
               const std::string& label1 = "", const std::string& label2 = "",
               const std::string& label3 = "", const std::string& label4 = "",
               const std::string& label5 = "");
// A volume slider at absolute (x, y); dragging with the left button sets the
// value. Returns the new value.
int VolumeSlider(int value, int x, int y, const std::string& label);
// Volumes close to the ends snap to them: below 6 is 0, above 94 is 100.
int SnapVolume(int value);
// The 48 x 48 box of one KeyMap slot at absolute (x, y); with the pointer on
// it (panel fully open) it takes whatever input is held, Backspace clearing it.
void BindingBox(int slot, int x, int y);
// A sprite with its top-left corner at (x, y) and a soft additive halo of the
// glow image (or the image itself) scaled by glowScale at glowAlpha.
void DrawGlowSprite(const platform::Image& image, int x, int y, int frame,
                    const platform::Image& glow, double glowScale, double glowAlpha);
// The panel-relative top of the audio column's "Changes require a Restart":
// 50, or just below the driver label's second line (centred at 44) where a
// font of lines `fontHeight` tall would reach further.
int RestartNoteTop(int fontHeight);
// The resolution index after one step (+1 or -1) through modeCount modes,
// wrapping at both ends; 0 or 1 when the list is empty.
int StepResolutionIndex(int index, int step, int modeCount);
