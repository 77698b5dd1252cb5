// SPDX-License-Identifier: Zlib
// Drawing and parsing helpers every screen goes through: the frame start, the
// drawing-state reset, colour/scale/rotation/blend setters, aligned text, the
// budgeted sprite draw, the mouse-in-rectangle test and a real clamp; the
// field splitter all text readers use comes with them (text_fields.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/base/base_context.h"
#include "framework/base/text_fields.h"
#include "platform/graphics.h"

// Start-up values: classes 1 and 2 may draw 50000 sprites until the engine test
// measures the machine; every count 0.
void ResetSpriteTables();

// Cls and the per-frame counts of classes 1-10 back to 0.
void ClearFrame();
// Angle 0, scale 1, white, alpha 1, alpha blending.
void ResetDrawState();
// Each channel clamped to 0..255 and truncated; alpha clamped to 0..1 and set
// only when given.
void SetDrawColour(double r, double g, double b, std::optional<double> alpha = std::nullopt);
void SetDrawScale(double sx, std::optional<double> sy = std::nullopt);
void SetDrawRotation(double degrees);
// alignX/alignY: 0 left/top, 1 centre, 2 right/bottom (halves truncate).
void DrawTextAt(int x, int y, const std::string& text, int alignX = 0, int alignY = 0);
// Draws the frame with its scaled top-left corner at (x, y) unless the class's
// budget for this frame is used up, or slow-system mode skips this frame.
// Hot path: allocates nothing. spriteClass must be 0-19.
void DrawSprite(const platform::Image& image, int x, int y, int frame, int spriteClass);
// Strictly inside: the edges themselves are outside.
bool MouseInRect(int x, int y, int w, int h);
// min(value, high), then max(that, low): low wins when low > high. NaN gives low.
double ClampF(double value, double low, double high);
