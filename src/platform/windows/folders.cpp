// SPDX-License-Identifier: Zlib
// The file system on Windows: folders, names, the program's own folder, the
// environment and waiting for a folder to reach the disk. Paths are UTF-8 with
// "/" or "\" and reach Windows only through its wide-character calls.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// windows.h names its ANSI and wide calls through macros; these would rename
// the platform's own functions of the same name.
#undef DeleteFile
#undef ReplaceFile

#include "platform/system.h"
#include "platform/windows/wide_text.h"

namespace platform {

using windows::Utf8;
using windows::Utf8Path;
using windows::Wide;

namespace {

DWORD Attributes(const std::string& path) {
    if (path.empty()) return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(Wide(path).c_str());
}

}  // namespace

// NTFS keeps its folder entries in its journal: a rename made with
// MOVEFILE_WRITE_THROUGH (RenameFile) is on the disk when the call returns,
// and there is no handle on a folder to flush.
bool SyncFolderOf(const std::string& path) {
    return !path.empty();
}

std::string WorkingFolder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    while (buffer.size() <= (1u << 16)) {
        const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (n == 0) return "";
        if (n < buffer.size()) return Utf8Path(std::wstring(buffer.data(), n));
        buffer.resize(n + 1);
    }
    return "";
}

std::string ProgramFolder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    while (buffer.size() <= (1u << 16)) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return WorkingFolder();
        if (n < buffer.size()) {
            const std::string path = Utf8Path(std::wstring(buffer.data(), n));
            const size_t slash = path.rfind('/');
            if (slash == std::string::npos) return WorkingFolder();
            return path.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);
    }
    return WorkingFolder();
}

// Windows says little about rights beforehand (folders under Program Files
// look writable and are not), so a file is made and removed to find out.
bool FolderWritable(const std::string& path) {
    if (PathKind(path) != PathIsFolder) return false;
    const std::wstring probe = Wide(path) + L"\\tumbleroo-write-check-" +
                               std::to_wstring(GetCurrentProcessId()) + L".tmp";
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

std::string EnvironmentText(const std::string& name) {
    const wchar_t* value = _wgetenv(Wide(name).c_str());
    return value ? Utf8(value) : std::string();
}

std::string HomeFolder() {
    std::string home = EnvironmentText("USERPROFILE");
    for (char& c : home)
        if (c == '\\') c = '/';
    return home;
}

// %APPDATA%: the roaming folder that programs keep their users' files in.
std::string UserDataRoot() {
    std::string folder = EnvironmentText("APPDATA");
    for (char& c : folder)
        if (c == '\\') c = '/';
    return folder;
}

// "C:/...", "C:\...", "//server/..." and "\\server\..."; a path beginning with
// one slash is taken as absolute too (the root of the current drive).
bool IsAbsolutePath(const std::string& path) {
    if (path.empty()) return false;
    if (path[0] == '/' || path[0] == '\\') return true;
    return path.size() >= 3 && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
}

PathType PathKind(const std::string& path) {
    const DWORD attributes = Attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathAbsent;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathIsFolder : PathIsFile;
}

bool RenameFile(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return false;
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool DeleteFile(const std::string& path) {
    return PathKind(path) == PathIsFile && DeleteFileW(Wide(path).c_str()) != 0;
}

std::vector<std::string> FolderEntries(const std::string& path) {
    std::vector<std::string> names;
    const std::wstring pattern = Wide(path.empty() ? std::string(".") : path) + L"\\*";
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") names.push_back(Utf8(name));
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

bool CreateFolder(const std::string& path) {
    if (path.empty()) return false;
    if (CreateDirectoryW(Wide(path).c_str(), nullptr)) return true;
    return GetLastError() == ERROR_ALREADY_EXISTS && PathKind(path) == PathIsFolder;
}

}  // namespace platform
