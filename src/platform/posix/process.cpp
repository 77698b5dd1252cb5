// SPDX-License-Identifier: Zlib
// The process on POSIX systems: arguments are bytes as given, and the
// terminal the program was started from is already its stdout and stderr.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/system.h"

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    if (argc < 1 || !argv) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

void UseStartingConsole() {}

void ReportProblem(const std::string& text) {
    std::fputs(text.c_str(), stderr);
}

}  // namespace platform
