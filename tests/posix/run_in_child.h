// SPDX-License-Identifier: Zlib
// Running the whole program in a forked child that the closing screen ends
// (POSIX systems; the tests that need it are not built for Windows).
#pragma once

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>

namespace shelltest {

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
