// SPDX-License-Identifier: Zlib
// Helpers for the framework's tests: a scratch data tree (Files/, Common/, 243/)
// that the paths service points at, a headless display, tiny WAV files, and
// running the whole program in a child process that the closing screen ends.
#pragma once

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "platform/temp_folder.h"
#include "services/paths.h"

namespace shelltest {

// Lines of a text file (CR LF or LF), without the line ends.
inline std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A mono 16-bit WAV of `millis` milliseconds of a quiet square wave.
inline std::string TinyWav(int millis) {
    const int rate = 8000;
    int samples = rate * millis / 1000;
    std::string data;
    for (int i = 0; i < samples; i++) {
        int16_t v = (i / 10) % 2 ? 3000 : -3000;
        data += static_cast<char>(v & 0xFF);
        data += static_cast<char>((v >> 8) & 0xFF);
    }
    auto u32 = [](uint32_t v) {
        std::string s;
        for (int i = 0; i < 4; i++) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    auto u16 = [](uint16_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    std::string wav = "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                      u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(data.size()) +
                      data;
    return wav;
}

// A scratch tree root/Files/{Common,243}/ holding both the data and the
// player's files, as Files/ beside the program does; the paths service points
// at it until the tree is gone.
class DataTree {
public:
    DataTree() : previous_(CurrentPathRoots()), working_(platform::WorkingFolder()) {
        std::filesystem::create_directories(Files() + "/Common");
        std::filesystem::create_directories(Game());
        SetPathRoots({Files() + "/", Files() + "/"});
    }
    ~DataTree() { SetPathRoots(previous_); }
    DataTree(const DataTree&) = delete;
    DataTree& operator=(const DataTree&) = delete;
    // Nothing may move the process out of the folder it started in.
    bool WorkingFolderUnchanged() const { return platform::WorkingFolder() == working_; }
    std::string Root() const { return temp_.Path(); }
    std::string Files() const { return temp_.Path() + "/Files"; }
    std::string Common() const { return Files() + "/Common"; }
    std::string Game() const { return Files() + "/243"; }
    void Write(const std::string& path, const std::string& bytes) const {
        std::ofstream(temp_.Path() + "/" + path, std::ios::binary) << bytes;
    }

private:
    TempFolder temp_;
    PathRoots previous_;
    std::string working_;
};

// Runs `body` in a forked child and returns its exit status (or 128 + signal).
// A child that hangs fails the test without a busy machine failing a sound one:
// a child that spins is stopped after `cpuSeconds` of its own processor time,
// which load does not inflate, and one that blocks after `wallSeconds` of real
// time. Whenever the child ends by a signal, the failure says how much real and
// processor time it had used.
inline int RunInChild(const std::function<void()>& body, int cpuSeconds = 120,
                      int wallSeconds = 900) {
    std::fflush(nullptr);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        // Never outlive the test program, should it be killed while waiting.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        rlimit cpu{};
        cpu.rlim_cur = static_cast<rlim_t>(cpuSeconds);
        cpu.rlim_max = static_cast<rlim_t>(cpuSeconds) + 5;  // SIGKILL if SIGXCPU is ignored
        setrlimit(RLIMIT_CPU, &cpu);
        body();
        _exit(99);  // the program must end through the closing screen
    }
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return -1;
    }
    int status = 0;
    rusage usage{};
    bool killed = false;
    double seconds = 0;
    for (;;) {
        pid_t done = wait4(pid, &status, WNOHANG, &usage);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (done == pid) break;
        if (done < 0 && errno != EINTR) {
            ADD_FAILURE() << "waiting for the child failed";
            return -1;
        }
        if (!killed && seconds >= wallSeconds) {
            kill(pid, SIGKILL);
            killed = true;
        }
        usleep(5000);
    }
    const double cpuUsed = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (killed) {
        ADD_FAILURE() << "the child still ran after " << wallSeconds << " s of real time and was "
                      << "killed (" << seconds << " s real, " << cpuUsed << " s processor time)";
    } else if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        ADD_FAILURE() << "the child ended by signal " << signal
                      << (signal == SIGXCPU ? " (its processor-time limit)" : "") << " after "
                      << seconds << " s real, " << cpuUsed << " s processor time";
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace shelltest
