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

void ReportLoadProblem(const std::string& path, const std::string& why) {
    if (handler) handler("Refused " + path + ": " + why);
}

}  // namespace platform
