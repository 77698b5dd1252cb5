// SPDX-License-Identifier: Zlib
// File streams (line-oriented text in single bytes, little-endian binary
// numbers), the folder operations and the user's home folder.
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

struct StreamData {
    std::FILE* file = nullptr;
    bool writing = false;
    bool good = true;  // false once a write or a read failed
    ~StreamData() {
        if (file) std::fclose(file);
    }
};

namespace {

Stream Open(const std::string& path, bool writing) {
    if (path.empty()) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), writing ? "wb" : "rb");
    if (!file) return nullptr;
    if (!writing) {
        // fopen succeeds on a folder; reading one would fail at the first byte.
        struct stat info {};
        if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
            std::fclose(file);
            return nullptr;
        }
    }
    auto stream = std::make_shared<StreamData>();
    stream->file = file;
    stream->writing = writing;
    return stream;
}

// The end of a file and a failed read look alike to the byte readers; only
// the stream remembers that the rest of the file was never seen.
void NoteReadError(const Stream& stream) {
    if (std::ferror(stream->file)) stream->good = false;
}

// The next byte, or -1 at the end (or on a closed or write-only stream).
int NextByte(const Stream& stream) {
    if (!stream || !stream->file || stream->writing) return -1;
    int c = std::fgetc(stream->file);
    if (c == EOF) {
        NoteReadError(stream);
        return -1;
    }
    return c;
}

void PutBytes(const Stream& stream, const void* data, size_t count) {
    if (!stream) return;
    if (!stream->file || !stream->writing) {
        stream->good = false;
        return;
    }
    if (count > 0 && std::fwrite(data, 1, count, stream->file) != count) stream->good = false;
}

// Reads exactly count bytes; false (nothing usable) when the file ends first.
bool GetBytes(const Stream& stream, unsigned char* out, size_t count) {
    if (!stream || !stream->file || stream->writing) return false;
    if (std::fread(out, 1, count, stream->file) == count) return true;
    NoteReadError(stream);
    return false;
}

}  // namespace

Stream OpenForReading(const std::string& path) {
    return Open(path, false);
}
Stream OpenForWriting(const std::string& path) {
    return Open(path, true);
}

void CloseStream(const Stream& stream) {
    if (!stream || !stream->file) return;
    if (std::fclose(stream->file) != 0 && stream->writing) stream->good = false;
    stream->file = nullptr;
}

bool Eof(const Stream& stream) {
    if (!stream || !stream->file || stream->writing) return true;
    int c = std::fgetc(stream->file);
    if (c == EOF) {
        NoteReadError(stream);
        return true;
    }
    std::ungetc(c, stream->file);
    return false;
}

std::string ReadLine(const Stream& stream) {
    std::string line;
    while (true) {
        int c = NextByte(stream);
        if (c < 0 || c == 10 || c == 0) break;
        if (c == 13) continue;
        line += static_cast<char>(c);
    }
    return line;
}

void WriteLine(const Stream& stream, const std::string& text) {
    PutBytes(stream, text.data(), text.size());
    static const char lineEnd[2] = {13, 10};
    PutBytes(stream, lineEnd, 2);
}

int ReadByte(const Stream& stream) {
    int c = NextByte(stream);
    return c < 0 ? 0 : c;
}

void WriteByte(const Stream& stream, int value) {
    unsigned char byte = static_cast<unsigned char>(value & 0xFF);
    PutBytes(stream, &byte, 1);
}

int32_t ReadInt32(const Stream& stream) {
    unsigned char b[4];
    if (!GetBytes(stream, b, 4)) return 0;
    uint32_t v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return static_cast<int32_t>(v);
}

void WriteInt32(const Stream& stream, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    unsigned char b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    PutBytes(stream, b, 4);
}

int64_t ReadInt64(const Stream& stream) {
    unsigned char b[8];
    if (!GetBytes(stream, b, 8)) return 0;
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | b[i];
    return static_cast<int64_t>(v);
}

void WriteInt64(const Stream& stream, int64_t value) {
    uint64_t v = static_cast<uint64_t>(value);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    PutBytes(stream, b, 8);
}

std::string ReadChars(const Stream& stream, int count) {
    std::string text;
    if (count <= 0 || !stream || !stream->file || stream->writing) return text;
    // Read in pieces so that a corrupt count cannot demand a huge buffer up front.
    char buffer[4096];
    size_t wanted = static_cast<size_t>(count);
    while (wanted > 0) {
        size_t piece = wanted < sizeof buffer ? wanted : sizeof buffer;
        size_t got = std::fread(buffer, 1, piece, stream->file);
        text.append(buffer, got);
        if (got < piece) {
            NoteReadError(stream);
            break;
        }
        wanted -= got;
    }
    return text;
}

void WriteChars(const Stream& stream, const std::string& text) {
    PutBytes(stream, text.data(), text.size());
}

bool StreamGood(const Stream& stream) {
    if (!stream) return false;
    if (stream->writing && stream->file) {
        // Pushes buffered bytes out now, so a full disk shows before the file is renamed.
        if (std::fflush(stream->file) != 0 || std::ferror(stream->file)) stream->good = false;
    }
    return stream->good;
}

void FlushStream(const Stream& stream) {
    if (stream && stream->writing && stream->file && std::fflush(stream->file) != 0) {
        stream->good = false;
    }
}

namespace {

// A file system that cannot sync (EINVAL: a pipe, some special file systems)
// has nothing it could do better; that is not a failed save.
bool Synced(int fd) {
    return fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
}

}  // namespace

bool SyncStream(const Stream& stream) {
    if (!StreamGood(stream) || !stream->file) return false;
    if (!Synced(fileno(stream->file))) stream->good = false;
    return stream->good;
}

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

std::string WorkingFolder() {
    std::vector<char> buffer(4096);
    while (buffer.size() <= (1u << 20)) {
        if (getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
        if (errno != ERANGE) return "";
        buffer.resize(buffer.size() * 2);
    }
    return "";
}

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

bool FolderWritable(const std::string& path) {
    return PathKind(path) == 2 && access(path.c_str(), W_OK | X_OK) == 0;
}

std::string EnvironmentText(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = EnvironmentText("HOME");
    if (!home.empty()) return home;
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? std::string(account->pw_dir) : std::string();
}

int PathKind(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return 0;
    if (S_ISDIR(info.st_mode)) return 2;
    return 1;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

bool DeleteFile(const std::string& path) {
    return PathKind(path) == 1 && unlink(path.c_str()) == 0;
}

std::vector<std::string> FolderEntries(const std::string& path) {
    std::vector<std::string> names;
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
    if (mkdir(path.c_str(), 0777) == 0) return true;
    return errno == EEXIST && PathKind(path) == 2;
}

}  // namespace platform
