// SPDX-License-Identifier: Zlib
// A scratch folder for one test, removed with everything in it afterwards, and
// (file_size_limit.h, one for each system) a file size limit that makes writes
// fail the way a full disk does.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "file_size_limit.h"

class TempFolder {
public:
    // A fresh name each time, made only when no folder has it yet.
    TempFolder() {
        std::random_device random;
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        for (int attempt = 0; attempt < 100 && path_.empty() && !error; ++attempt) {
            char name[32];
            std::snprintf(name, sizeof name, "zanthro-%08x", static_cast<unsigned>(random()));
            if (std::filesystem::create_directory(base / name, error)) {
                std::filesystem::permissions(base / name, std::filesystem::perms::owner_all,
                                             error);
                path_ = (base / name).generic_string();
            }
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
