// SPDX-License-Identifier: Zlib
// Where the readers' refusals go: one handler for the process, set by the
// program when its log opens.
#include "platform/load_limits.h"

#include "platform/system.h"

namespace platform {
namespace {
LoadProblemHandler handler = nullptr;
}  // namespace

void SetLoadProblemHandler(LoadProblemHandler newHandler) {
    handler = newHandler;
}

namespace {
int64_t inUse[2] = {0, 0};
int64_t Budget(LoadTotal total) {
    return total == LoadTotal::Pictures ? MaxTotalPicturePixels : MaxTotalSoundBytes;
}
}  // namespace

LoadCharge ChargeLoad(LoadTotal total, int64_t amount) {
    int64_t& used = inUse[static_cast<int>(total)];
    if (amount < 0 || amount > Budget(total) - used) return nullptr;
    used += amount;
    // A holder of no data whose deleter gives the amount back.
    return LoadCharge(static_cast<void*>(&used), [amount](void* counter) {
        *static_cast<int64_t*>(counter) -= amount;
    });
}

int64_t LoadTotalInUse(LoadTotal total) {
    return inUse[static_cast<int>(total)];
}

void ReportLoadProblem(const std::string& path, const std::string& why) {
    if (handler) handler("Refused " + path + ": " + why);
}

}  // namespace platform
