// SPDX-License-Identifier: Zlib
// What the shared input state tells the rest of src/platform/: the pointer in
// window pixels, which the drawing layer turns into virtual coordinates.
#pragma once

namespace platform {

double PointerRealX();
double PointerRealY();
// The frame's picture has been presented: taps read during it are used up.
void InputFramePresented();

}  // namespace platform
