// SPDX-License-Identifier: Zlib
// The safe whole-file writer shared by Setup.ini, scores.dat and the replays,
// and the lock on the player's files.
#include "framework/base/safe_file.h"

#include "framework/base/paths.h"
#include "framework/base/shell_state.h"
#include "platform/file_safety.h"

using namespace platform;

SafeSaveHookTable SafeSaveHooks;

namespace {

void Step(const char* step, const std::string& path) {
    if (SafeSaveHooks.AfterStep) SafeSaveHooks.AfterStep(step, path);
}

bool IsLeftoverOf(const std::string& name, const std::string& base) {
    // base + "." + 8 hex digits + ".tmp", as CreateStreamBeside names them.
    if (name.size() != base.size() + 13 || name.compare(0, base.size(), base) != 0) return false;
    if (name[base.size()] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
    for (size_t i = base.size() + 1; i < base.size() + 9; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

bool WriteFileSafely(const std::string& path,
                     const std::function<void(const platform::Stream&)>& write) {
    std::string temporary;
    const Stream stream = CreateStreamBeside(path, temporary);
    if (!stream) {
        WriteLog("\tCould not save " + path + ": no new file could be made beside it");
        return false;
    }
    write(stream);
    Step("written", path);
    // On the disk before the rename: after a power cut some file systems would
    // otherwise bring the new name back on an empty file.
    bool good = SyncStream(stream);
    CloseStream(stream);
    // Closing flushes what was buffered; a failure there shows on the stream too.
    good = good && StreamGood(stream);
    if (!good) {
        DeleteFile(temporary);
        WriteLog("\tCould not save " + path + ": writing the new file failed (disk full?)");
        return false;
    }
    Step("synced", path);
    std::string why;
    if (!ReplaceFile(temporary, path, &why)) {
        DeleteFile(temporary);
        WriteLog("\tCould not save " + path + ": " + why);
        return false;
    }
    Step("renamed", path);
    // The rename itself is an entry of the folder; until the folder is on the
    // disk the old file may come back.
    SyncFolderOf(path);
    return true;
}

bool WriteLinesSafely(const std::string& path, const std::vector<std::string>& lines) {
    return WriteFileSafely(path, [&lines](const Stream& stream) {
        for (const std::string& line : lines) WriteLine(stream, line);
    });
}

PlayerFilesLock::PlayerFilesLock() {
    const std::string path = PlayerFile(PlayerLockName);
    lock_ = LockFile(path, PlayerLockWaitMillis);
    if (!lock_) WriteLog("\tCould not lock " + path + "; saving without the lock");
}

std::string KeepAside(const std::string& path, const std::string& suffix) {
    constexpr int Attempts = 100;
    for (int number = 1; number <= Attempts; ++number) {
        std::string aside = path + suffix;
        if (number > 1) aside += "-" + std::to_string(number);
        if (PathKind(aside) != 0) continue;
        if (KeepCopy(path, aside)) return aside;
    }
    return "";
}

void RemoveLeftoverSaves(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    for (const std::string& name : FolderEntries(folder)) {
        if (IsLeftoverOf(name, base)) DeleteFile(folder + "/" + name);
    }
}
