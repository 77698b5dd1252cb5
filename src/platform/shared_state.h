// SPDX-License-Identifier: Zlib
// Resets of the process-wide state each shared platform module keeps. Only
// code inside src/platform/ includes this header; the headless back end calls
// ResetSharedState so that every test starts from a freshly started program.
#pragma once

namespace platform {

void ResetSharedState();  // all of the below

void ResetRandomState();
void ResetInputState();
void ResetAudioState();
void ResetGraphicsState();  // display closed, drawing state at its defaults

// Drops the drawing layer's own textures (the white texel, the built-in font),
// which belong to the renderer of the back end being replaced.
void ReleaseLayerTextures();

}  // namespace platform
