// SPDX-License-Identifier: Zlib
// Writing a whole file without ever leaving a half-written one, and without
// ever writing through a link: the lines go to a new file created exclusively
// under a fresh name in the same folder (with the old file's permissions),
// which replaces the old file only when every write succeeded and the bytes
// are on the disk, and only when the old name is a regular file; the folder
// is synced after the rename so that the new name survives a power cut too.
// Also the lock that two copies of the program take around every
// read-modify-write of the player's files.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/system.h"

// Calls write with a stream on a new file beside path, checks the stream, and
// renames it over path. False (path untouched, no new file left, a log line
// saying why) on any failure, or when path is a link or not a regular file.
bool WriteFileSafely(const std::string& path,
                     const std::function<void(const platform::Stream&)>& write);
// The same for a list of lines, each ended by CR LF.
bool WriteLinesSafely(const std::string& path, const std::vector<std::string>& lines);

// Tests: told of each step of a save as it is done ("written": the new file
// holds every byte; "synced": it is on the disk and closed; "renamed": it
// has replaced the old file), so a test can end the program exactly there.
struct SafeSaveHookTable {
    void (*AfterStep)(const char* step, const std::string& path) = nullptr;
};
extern SafeSaveHookTable SafeSaveHooks;

// Deletes the new files that saves of path left behind when the program was
// killed during them (path + "." + eight hex digits + ".tmp"). Only call it
// with the lock on the player's files held: then no save of path is running.
void RemoveLeftoverSaves(const std::string& path);

// The lock file in the player's folder.
constexpr const char* PlayerLockName = "tumbleroo.lock";
// How long a save waits for another copy of the program to finish its own.
constexpr int PlayerLockWaitMillis = 1500;

// Held while alive: no other copy of the program reads-modifies-writes
// scores.dat or Setup.ini meanwhile.
class PlayerFilesLock {
public:
    // Takes the lock, waiting up to PlayerLockWaitMillis. When it cannot be
    // had (no folder, another copy stuck) the save goes on without it, with a
    // log line: an unlocked save can lose the other copy's newest game, but
    // every save is still a complete file.
    PlayerFilesLock();
    bool Held() const { return lock_ != nullptr; }

private:
    std::shared_ptr<void> lock_;
};

// Keeps the file at path under path + suffix (or "-2", "-3", ... after it),
// a second name for the same bytes, so the next save cannot lose what it
// holds. The name it is kept under, or "" when none could be made.
std::string KeepAside(const std::string& path, const std::string& suffix);
