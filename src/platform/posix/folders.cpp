// SPDX-License-Identifier: Zlib
// The file system on POSIX systems: folders, names, the program's own folder,
// the environment and waiting for a folder to reach the disk.
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/system.h"

namespace platform {

namespace {

// A file system that cannot sync (EINVAL: a pipe, some special file systems)
// has nothing it could do better; that is not a failed save.
bool Synced(int fd) {
    return fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
}

}  // namespace

// The folder is the text before the last slash: "a/b.sav" gives "a", "/b.sav" gives "/" and
// "b.sav" gives ".". It is opened as a directory so that fsync commits its entries; false when it
// cannot be opened.
bool SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0                ? std::string("/")
                                                           : path.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = Synced(fd);
    close(fd);
    return synced;
}

// The buffer doubles from 4096 bytes while getcwd reports ERANGE, up to 1 MiB. Any other error, or
// a longer path, gives an empty text.
std::string WorkingFolder() {
    std::vector<char> buffer(4096);
    while (buffer.size() <= (1u << 20)) {
        if (getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
        if (errno != ERANGE) return "";
        buffer.resize(buffer.size() * 2);
    }
    return "";
}

// readlink does not end its text with a zero, and a result that fills the buffer may be cut short,
// so only a shorter result is used. Otherwise the buffer doubles. "/usr/bin/game" gives
// "/usr/bin", and "/game" gives "/". An unreadable link, or one without a slash, falls back to the
// working folder.
std::string ProgramFolder() {
    std::vector<char> buffer(4096);
    while (buffer.size() <= (1u << 20)) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return WorkingFolder();
        if (static_cast<size_t>(n) < buffer.size()) {
            std::string path(buffer.data(), static_cast<size_t>(n));
            size_t slash = path.rfind('/');
            if (slash == std::string::npos) return WorkingFolder();
            return slash == 0 ? "/" : path.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);
    }
    return WorkingFolder();
}

// Making a new entry needs both write and search permission on the folder.
bool FolderWritable(const std::string& path) {
    return PathKind(path) == PathIsFolder && access(path.c_str(), W_OK | X_OK) == 0;
}

std::string EnvironmentText(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

// A set, non-empty HOME wins even when it differs from the account's; only an empty one falls back
// to the password database.
std::string HomeFolder() {
    std::string home = EnvironmentText("HOME");
    if (!home.empty()) return home;
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? std::string(account->pw_dir) : std::string();
}

// No default folder is substituted when the variable is unset.
std::string UserDataRoot() {
    return EnvironmentText("XDG_DATA_HOME");
}

bool IsAbsolutePath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// stat follows links, so a link to a folder counts as a folder. Anything else that exists, such as
// a FIFO or a device, counts as a file.
PathType PathKind(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return PathAbsent;
    if (S_ISDIR(info.st_mode)) return PathIsFolder;
    return PathIsFile;
}


bool RenameFile(const std::string& from, const std::string& to) {
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

// A dangling link stats as absent and is refused. A link to a regular file passes, and unlink then
// removes the link, not its target.
bool DeleteFile(const std::string& path) {
    return PathKind(path) == PathIsFile && unlink(path.c_str()) == 0;
}

std::vector<std::string> FolderEntries(const std::string& path) {
    std::vector<std::string> names;
    // An empty path lists the working folder.
    DIR* folder = opendir(path.empty() ? "." : path.c_str());
    if (!folder) return names;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(folder);
    return names;
}

bool CreateFolder(const std::string& path) {
    if (path.empty()) return false;
    // The 0777 mode is narrowed by the process umask. A folder already at the path counts as
    // success, but a file there does not.
    if (mkdir(path.c_str(), 0777) == 0) return true;
    return errno == EEXIST && PathKind(path) == PathIsFolder;
}

}  // namespace platform
