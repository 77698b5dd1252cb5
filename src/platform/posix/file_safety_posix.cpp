// SPDX-License-Identifier: Zlib
// POSIX bodies of the file-safety calls: open(2) with O_NONBLOCK and
// O_NOFOLLOW, exclusive creation, lstat before a rename, link(2), flock(2)
// and the close signals.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/file_safety.h"

namespace platform {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a link";
    return "not a regular file";
}

void Say(std::string* why, const std::string& text) {
    if (why) *why = text;
}

// A suffix no earlier attempt of this process used and another process is
// unlikely to: the process id, a counter and the clock's nanoseconds, mixed.
std::string FreshSuffix() {
    static std::atomic<uint32_t> counter{0};
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t mix = uint64_t(getpid()) * 0x9E3779B97F4A7C15ull ^ uint64_t(now.tv_nsec) ^
                   (uint64_t(now.tv_sec) << 32) ^ (uint64_t(++counter) * 0xBF58476D1CE4E5B9ull);
    mix ^= mix >> 29;
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(mix & 0xFFFFFFFFu));
    return text;
}

void SleepBriefly(int millis) {
    timespec pause{millis / 1000, long(millis % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

}  // namespace

std::FILE* OpenRegularFile(const std::string& path, std::string* why) {
    if (path.empty()) {
        Say(why, "no such file");
        return nullptr;
    }
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Say(why, errno == ENOENT ? "no such file" : std::strerror(errno));
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Say(why, "not a regular file: " + KindOf(info.st_mode));
        close(fd);
        return nullptr;
    }
    // A regular file never blocks; the flag is dropped so reads behave as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        Say(why, std::strerror(errno));
        close(fd);
    }
    return file;
}

std::FILE* CreateFileBeside(const std::string& path, std::string& createdPath) {
    createdPath.clear();
    if (path.empty()) return nullptr;
    struct stat old {};
    const bool keepMode = lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // A name that is taken (by a file, or by a link planted in advance) only
    // costs another attempt; a bounded number, then the save fails.
    constexpr int Attempts = 64;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const std::string candidate = path + "." + FreshSuffix() + ".tmp";
        const int fd = open(candidate.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        if (keepMode) fchmod(fd, old.st_mode & 07777);
        std::FILE* file = fdopen(fd, "wb");
        if (!file) {
            close(fd);
            unlink(candidate.c_str());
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
    struct stat info {};
    if (lstat(to.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        Say(why, "it is " + KindOf(info.st_mode) + ", not a regular file");
        return false;
    }
    // rename(2) replaces the name itself: even a link put there after the
    // check above is replaced, never written through.
    if (rename(from.c_str(), to.c_str()) != 0) {
        Say(why, std::strerror(errno));
        return false;
    }
    return true;
}

bool KeepCopyOf(const std::string& path, const std::string& copy) {
    if (path.empty() || copy.empty()) return false;
    if (link(path.c_str(), copy.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    // A file system without hard links: copy the bytes into a new file.
    std::FILE* in = OpenRegularFile(path);
    if (!in) return false;
    const int fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::fclose(in);
        return false;
    }
    bool good = true;
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        size_t done = 0;
        while (done < got) {
            const ssize_t put = write(fd, buffer + done, got - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                good = false;
                break;
            }
            done += static_cast<size_t>(put);
        }
        if (!good) break;
    }
    if (std::ferror(in)) good = false;
    std::fclose(in);
    if (fsync(fd) != 0 && errno != EINVAL) good = false;
    if (close(fd) != 0) good = false;
    if (!good) unlink(copy.c_str());
    return good;
}

bool SyncFileToDisk(std::FILE* file) {
    if (!file) return false;
    // A file system that cannot sync (EINVAL, ENOTSUP) has nothing it could do better.
    return fsync(fileno(file)) == 0 || errno == EINVAL || errno == ENOTSUP;
}

struct FileLockData {
    int fd = -1;
    ~FileLockData() {
        if (fd >= 0) close(fd);  // closing the descriptor releases the lock
    }
};

FileLock LockFile(const std::string& path, int waitMillis) {
    if (path.empty()) return nullptr;
    const int fd =
        open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    auto lock = std::make_shared<FileLockData>();
    lock->fd = fd;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    constexpr int Step = 10;
    for (int waited = 0;; waited += Step) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return lock;
        if (errno != EWOULDBLOCK && errno != EINTR) return nullptr;
        if (waited >= waitMillis) return nullptr;
        SleepBriefly(Step);
    }
}

namespace {

volatile std::sig_atomic_t signalsReceived = 0;
volatile std::sig_atomic_t signalsTaken = 0;
bool signalsCaught = false;

void OnCloseSignal(int number) {
    if (signalsReceived > 0) {
        // The second one: the player (or the system) insists. End now.
        _exit(128 + number);
    }
    signalsReceived = signalsReceived + 1;
}

}  // namespace

void CatchCloseSignals() {
    if (signalsCaught) return;
    signalsCaught = true;
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

bool TakeCloseSignal() {
    if (signalsTaken >= signalsReceived) return false;
    signalsTaken = signalsReceived;
    return true;
}

bool CloseSignalReceived() {
    return signalsReceived > 0;
}

void ForgetCloseSignals() {
    signalsReceived = 0;
    signalsTaken = 0;
}

}  // namespace platform
