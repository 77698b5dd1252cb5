// SPDX-License-Identifier: Zlib
// The frame's state between frames.
#include "framework/base/frame_state.h"

FrameVariables Frame;
