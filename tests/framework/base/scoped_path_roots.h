// SPDX-License-Identifier: Zlib
// Points the paths service at scratch folders for one test and puts the
// previous roots back afterwards.
#pragma once

#include <string>

#include "framework/base/paths.h"

class ScopedPathRoots {
public:
    // Data and player files in one folder, as in Files/ beside the program.
    explicit ScopedPathRoots(const std::string& folder) : ScopedPathRoots(folder, folder) {}
    ScopedPathRoots(const std::string& data, const std::string& player)
        : previous_(CurrentPathRoots()) {
        SetPathRoots({Slashed(data), Slashed(player)});
    }
    ~ScopedPathRoots() { SetPathRoots(previous_); }
    ScopedPathRoots(const ScopedPathRoots&) = delete;
    ScopedPathRoots& operator=(const ScopedPathRoots&) = delete;

private:
    static std::string Slashed(const std::string& folder) {
        return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
    }
    PathRoots previous_;
};
