// SPDX-License-Identifier: Zlib
// The browser's wait. A timer started from a timer's own callback is held
// back to at least 4 ms once such timers nest five deep (the browsers'
// rule), which would turn the frame loop's 1-ms pacing steps into 4-ms ones
// and cost a 60-frame pace its last frames. Each wait therefore starts its
// timer from a message event, where the nesting begins again.
#include "platform/web/browser_wait.h"

#include <emscripten.h>

namespace platform::web {

namespace {

// clang-format off
EM_ASYNC_JS(void, WaitInBrowser, (int millis), {
    if (!Module.waitChannel) {
        Module.waitChannel = new MessageChannel();
        Module.waitChannel.port1.onmessage = (event) => {
            const next = Module.waitQueue.shift();
            if (next) setTimeout(next.resume, next.millis);
        };
        Module.waitQueue = [];
    }
    await new Promise((resume) => {
        Module.waitQueue.push({resume: resume, millis: millis});
        Module.waitChannel.port2.postMessage(0);
    });
});
// clang-format on

}  // namespace

void BrowserWait(int millis) {
    WaitInBrowser(millis > 0 ? millis : 0);
}

}  // namespace platform::web
