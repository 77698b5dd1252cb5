// SPDX-License-Identifier: Zlib
// The browser's wait.
//
// A frame handed to the canvas is shown only when the browser gets round to
// it, and the program can hand over frames faster than a software GPU
// process draws them; with nothing to hold it back, the page's own drawing
// (and everything a test does with it) waited seconds. So the first wait
// after a presented frame lasts until the browser's next animation frame,
// as a swap waits for the display on a desktop.
//
// Other waits use a timer. A timer started from a timer's own callback is
// held back to at least 4 ms once such timers nest five deep (the browsers'
// rule), which would turn the frame loop's 1-ms pacing steps into 4-ms ones;
// each wait therefore starts its timer from a message event, where the
// nesting begins again.
#include "platform/web/browser_wait.h"

#include <emscripten.h>

namespace platform::web {

namespace {

bool framePending = false;

// clang-format off
EM_ASYNC_JS(void, WaitInBrowser, (int millis, int untilShown), {
    const began = performance.now();
    if (untilShown) {
        await new Promise((resume) => requestAnimationFrame(resume));
    }
    const left = millis - (performance.now() - began);
    if (untilShown && left <= 0) return;
    if (!Module.waitChannel) {
        Module.waitChannel = new MessageChannel();
        Module.waitQueue = [];
        Module.waitChannel.port1.onmessage = () => {
            const next = Module.waitQueue.shift();
            if (next) setTimeout(next.resume, next.millis);
        };
    }
    await new Promise((resume) => {
        Module.waitQueue.push({resume: resume, millis: Math.max(0, left)});
        Module.waitChannel.port2.postMessage(0);
    });
});
// clang-format on

}  // namespace

void BrowserWait(int millis) {
    const bool untilShown = framePending;
    framePending = false;
    WaitInBrowser(millis > 0 ? millis : 0, untilShown ? 1 : 0);
}

void NoteFramePresented() {
    framePending = true;
}

}  // namespace platform::web
