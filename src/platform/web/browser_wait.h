// SPDX-License-Identifier: Zlib
// Waiting in the browser: the program's one thread is the page's, so a wait
// must hand the thread back to the browser (which draws the canvas, takes
// input and plays sound meanwhile) and carry on afterwards where it was
// (Asyncify unwinds and rewinds the WebAssembly stack around the wait).
#pragma once

namespace platform::web {

// Returns to the browser for at least `millis` milliseconds (0: only for
// whatever is waiting to run). The first wait after a frame was presented
// lasts until the browser has shown it (its next animation frame).
void BrowserWait(int millis);

// Told by the display when a finished frame was handed to the canvas.
void NoteFramePresented();

}  // namespace platform::web
