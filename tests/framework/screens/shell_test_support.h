// SPDX-License-Identifier: Zlib
// Helpers for the framework's tests: a scratch data tree (Files/, Common/, 243/)
// that the paths service points at, a headless display, tiny WAV files, and
// (run_in_child.h, POSIX systems only) running the whole program in a child
// process that the closing screen ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/base/paths.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "platform/temp_folder.h"
#include "run_in_child.h"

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

}  // namespace shelltest
