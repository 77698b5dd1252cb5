// SPDX-License-Identifier: Zlib
// A scratch copy of the run-time tree the build made (<build>/Files/): the
// data the game ships, without what a run of the built program left in it
// (settings, log, screenshots, scores, replays). The whole-run, replay,
// reference-frame and kill tests all start from it.
#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

namespace shelltest {

// Copies the built tree `built` to root/Files/ (replacing what was there) and
// returns that folder; an empty path when `built` holds no game folder or the
// copy fails.
inline std::filesystem::path CopyBuiltTree(const std::filesystem::path& built,
                                           const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(built / "243", error)) return {};
    const fs::path files = root / "Files";
    fs::remove_all(files, error);
    fs::copy(built, files, fs::copy_options::recursive, error);
    if (error) return {};
    std::vector<fs::path> leftovers = {files / "Setup.ini", files / "Debug.txt",
                                       files / "243/scores.dat", files / "243/replays"};
    // Screenshots land beside Setup.ini.
    for (const auto& entry : fs::directory_iterator(files, error))
        if (entry.path().extension() == ".png") leftovers.push_back(entry.path());
    for (const fs::path& leftover : leftovers) fs::remove_all(leftover, error);
    return files;
}

}  // namespace shelltest
