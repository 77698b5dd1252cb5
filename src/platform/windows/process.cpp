// SPDX-License-Identifier: Zlib
// The process on Windows. The program is a GUI program (no console window of
// its own opens when it starts), so what it prints reaches a console only
// when it attaches to the one it was started from; problems the player must
// see go to a message box when there is none. Arguments come from the wide
// command line, so names in any script reach the program intact.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/windows/wide_text.h"

namespace platform {

namespace {

// A handle that leads somewhere: a console, a file or a pipe.
bool Connected(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The C library's streams follow the handles only when reopened on them.
void ReopenOnConsole(std::FILE* stream, DWORD which) {
    if (Connected(which)) return;
    if (std::freopen("CONOUT$", "w", stream)) std::setvbuf(stream, nullptr, _IONBF, 0);
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) {
        if (argc < 1 || !argv) return {};
        return std::vector<std::string>(argv + 1, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(windows::Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

void UseStartingConsole() {
    if (Connected(STD_OUTPUT_HANDLE) && Connected(STD_ERROR_HANDLE)) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    ReopenOnConsole(stdout, STD_OUTPUT_HANDLE);
    ReopenOnConsole(stderr, STD_ERROR_HANDLE);
}

void ReportProblem(const std::string& text) {
    if (!Connected(STD_ERROR_HANDLE)) UseStartingConsole();
    if (Connected(STD_ERROR_HANDLE)) {
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        return;
    }
    MessageBoxW(nullptr, windows::Wide(text).c_str(), L"Tumbleroo in a Quimbo Costume",
                MB_OK | MB_ICONERROR);
}

}  // namespace platform
