// SPDX-License-Identifier: Zlib
// What the shared input state tells the rest of src/platform/: the pointer in
// window pixels, which the drawing layer turns into virtual coordinates.
#pragma once

namespace platform {

double PointerRealX();
double PointerRealY();

}  // namespace platform
