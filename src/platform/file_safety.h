// SPDX-License-Identifier: Zlib
// The operating system's part of handling files from outside safely: opening
// only regular files without ever blocking, making new files exclusively
// under fresh names, replacing a file without writing through a link, keeping
// a second name for a file, the advisory lock on the player's files, and the
// signals that ask the program to close. Everything here differs between
// operating systems; the bodies are in posix/file_safety_posix.cpp and
// windows/file_safety_windows.cpp, chosen by the build. The
// streams and savers built on them (files.cpp, services/safe_file.cpp) are
// the same everywhere.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace platform {

// ---- Opening for reading ----------------------------------------------------

// Opens path for reading when it is a regular file (following links). A FIFO,
// a device, a socket or a folder is refused without waiting on it: the open
// itself never blocks. Null when absent or refused; `why` (when given) then
// says "no such file", "not a regular file: a FIFO", ... for the log.
std::FILE* OpenRegularFile(const std::string& path, std::string* why = nullptr);

// ---- Writing -----------------------------------------------------------------

// Creates a new, empty file for writing in the folder of `path`, named after
// it with a fresh suffix: created exclusively, so neither an existing file
// nor a link planted under the name is ever opened. When `path` is a regular
// file its permission bits are given to the new file, so replacing it keeps
// them. Null when no file could be made; `createdPath` holds its name.
std::FILE* CreateFileBeside(const std::string& path, std::string& createdPath);

// Renames `from` over `to`. Refused (false, `from` left in place, `why` set)
// when `to` is a link or exists as anything other than a regular file: the
// program never replaces a link or a folder that someone put in its place.
bool ReplaceRegularFile(const std::string& from, const std::string& to, std::string* why = nullptr);

// Gives the regular file at `path` the second name `copy` (on the same disk,
// sharing its bytes), or copies it there when the file system cannot. False
// when `copy` already exists or neither works. Used to keep a damaged file
// before a save replaces it.
bool KeepCopyOf(const std::string& path, const std::string& copy);

// Waits until what was written to file is on the disk (after fflush).
bool SyncFileToDisk(std::FILE* file);

// ---- The lock on the player's files ---------------------------------------

struct FileLockData;
// Held while alive; released when the last copy is dropped (or the process ends).
using FileLock = std::shared_ptr<FileLockData>;

// Takes an exclusive advisory lock on the lock file at `path` (created when
// missing, never through a link), waiting up to waitMillis for another
// process to let go. Null when it could not be had in that time.
FileLock LockFile(const std::string& path, int waitMillis);

// ---- Signals that ask the program to end ----------------------------------

// From now on SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed
// terminal) are noted instead of ending the process; the second one received
// ends it at once. Does nothing after the first call.
void CatchCloseSignals();
// True once for each signal noted since the last call.
bool TakeCloseSignal();
// True when a close signal has been received at any time in this run.
bool CloseSignalReceived();
// Tests: forget the signals received (does not undo CatchCloseSignals).
void ForgetCloseSignals();

}  // namespace platform
