// SPDX-License-Identifier: Zlib
// Windows bodies of the file-safety calls: files opened through CreateFileW
// and checked to be files on a disk, fresh names made with CREATE_NEW, no
// reparse point (a symbolic link or a junction) ever replaced or locked,
// MoveFileExW with write-through, FlushFileBuffers, LockFileEx on the lock
// file, and the console's close events taken as close requests.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/file_safety.h"
#include "platform/windows/wide_text.h"

namespace platform {

using windows::Wide;

namespace {

void Say(std::string* why, const std::string& text) {
    if (why) *why = text;
}

std::string SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length ? windows::Utf8(std::wstring(text, length)) : std::string();
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : message;
}

// A suffix no earlier attempt of this process used and another process is
// unlikely to: the process id, a counter and the performance counter, mixed.
std::string FreshSuffix() {
    static std::atomic<uint32_t> counter{0};
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    uint64_t mix = uint64_t(GetCurrentProcessId()) * 0x9E3779B97F4A7C15ull ^
                   uint64_t(now.QuadPart) ^ (uint64_t(++counter) * 0xBF58476D1CE4E5B9ull);
    mix ^= mix >> 29;
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(mix & 0xFFFFFFFFu));
    return text;
}

// A C stream over a handle; the handle is the stream's from then on.
std::FILE* StreamOver(HANDLE handle, bool writing) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                   (writing ? _O_WRONLY : _O_RDONLY) | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, writing ? "wb" : "rb");
    if (!file) _close(fd);
    return file;
}

DWORD AttributesOf(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str());
}

}  // namespace

std::FILE* OpenRegularFile(const std::string& path, std::string* why) {
    if (path.empty()) {
        Say(why, "no such file");
        return nullptr;
    }
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened at all.
    HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const DWORD attributes = AttributesOf(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            Say(why, "not a regular file: a folder");
        } else if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            Say(why, "no such file");
        } else {
            Say(why, SystemMessage(error));
        }
        return nullptr;
    }
    // A pipe or a device (CON, NUL, COM1) is not a file on a disk.
    const DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_DISK) {
        Say(why, type == FILE_TYPE_PIPE ? "not a regular file: a pipe"
                                        : "not a regular file: a device");
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = StreamOver(handle, false);
    if (!file) Say(why, "cannot open a stream on it");
    return file;
}

std::FILE* CreateFileBeside(const std::string& path, std::string& createdPath) {
    createdPath.clear();
    if (path.empty()) return nullptr;
    // Files on Windows take their rights from their folder; the old file's
    // hidden attribute is what there is to keep.
    const DWORD old = AttributesOf(path);
    const DWORD keep = old != INVALID_FILE_ATTRIBUTES && !(old & FILE_ATTRIBUTE_DIRECTORY)
                           ? (old & FILE_ATTRIBUTE_HIDDEN)
                           : 0;
    constexpr int Attempts = 64;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const std::string candidate = path + "." + FreshSuffix() + ".tmp";
        // CREATE_NEW fails on any name that is taken, a link's included.
        // FILE_SHARE_DELETE: the file can be put in place while still open
        // (OpenForWriting renames it at once and writes on).
        HANDLE handle = CreateFileW(Wide(candidate).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | keep, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)
                continue;
            return nullptr;
        }
        std::FILE* file = StreamOver(handle, true);
        if (!file) {
            DeleteFileW(Wide(candidate).c_str());
            return nullptr;
        }
        createdPath = candidate;
        return file;
    }
    return nullptr;
}

bool ReplaceRegularFile(const std::string& from, const std::string& to, std::string* why) {
    if (from.empty() || to.empty()) {
        Say(why, "no file name");
        return false;
    }
    const DWORD attributes = AttributesOf(to);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            Say(why, "it is a folder, not a regular file");
            return false;
        }
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            Say(why, "it is a link, not a regular file");
            return false;
        }
    }
    // The name itself is replaced, and on the disk when the call returns.
    if (!MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Say(why, SystemMessage(GetLastError()));
        return false;
    }
    return true;
}

bool KeepCopyOf(const std::string& path, const std::string& copy) {
    if (path.empty() || copy.empty()) return false;
    if (AttributesOf(copy) != INVALID_FILE_ATTRIBUTES) return false;
    if (CreateHardLinkW(Wide(copy).c_str(), Wide(path).c_str(), nullptr)) return true;
    if (GetLastError() == ERROR_ALREADY_EXISTS) return false;
    // A file system without hard links (FAT): a copy, never over another file.
    return CopyFileW(Wide(path).c_str(), Wide(copy).c_str(), TRUE) != 0;
}

bool SyncFileToDisk(std::FILE* file) {
    if (!file) return false;
    const intptr_t handle = _get_osfhandle(_fileno(file));
    if (handle == -1) return false;
    return FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) != 0;
}

struct FileLockData {
    HANDLE handle = INVALID_HANDLE_VALUE;
    ~FileLockData() {
        if (handle == INVALID_HANDLE_VALUE) return;
        OVERLAPPED at{};
        UnlockFileEx(handle, 0, 1, 0, &at);
        CloseHandle(handle);
    }
};

FileLock LockFile(const std::string& path, int waitMillis) {
    if (path.empty()) return nullptr;
    // FILE_FLAG_OPEN_REPARSE_POINT: a link planted at the name is opened
    // itself, seen for what it is below and refused, never followed.
    HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    auto lock = std::make_shared<FileLockData>();
    lock->handle = handle;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)))
        return nullptr;
    constexpr int Step = 10;
    for (int waited = 0;; waited += Step) {
        OVERLAPPED at{};
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            return lock;
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING)
            return nullptr;
        if (waited >= waitMillis) return nullptr;
        Sleep(Step);
    }
}

namespace {

std::atomic<int> signalsReceived{0};
std::atomic<int> signalsTaken{0};
bool signalsCaught = false;

// Runs on a thread of its own. Ctrl+C, Ctrl+Break and a closed console window,
// logoff or shutdown of a program with a console: noted as a close request;
// the second one ends the process at once.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (signalsReceived.load() > 0) ExitProcess(128 + 2);
    signalsReceived.fetch_add(1);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        // Windows ends the process when this returns: the game gets the few
        // seconds it allows to save and close.
        Sleep(4000);
    }
    return TRUE;
}

}  // namespace

void CatchCloseSignals() {
    if (signalsCaught) return;
    signalsCaught = true;
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

bool TakeCloseSignal() {
    const int received = signalsReceived.load();
    if (signalsTaken.load() >= received) return false;
    signalsTaken.store(received);
    return true;
}

bool CloseSignalReceived() {
    return signalsReceived.load() > 0;
}

void ForgetCloseSignals() {
    signalsReceived.store(0);
    signalsTaken.store(0);
}

}  // namespace platform
