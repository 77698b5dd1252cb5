// SPDX-License-Identifier: Zlib
// The safe whole-file writer shared by Setup.ini and scores.dat.
#include "services/safe_file.h"

using namespace platform;

std::string TemporaryPathFor(const std::string& path) {
    return path + ".tmp";
}

bool WriteFileSafely(const std::string& path,
                     const std::function<void(const platform::Stream&)>& write) {
    const std::string temporary = TemporaryPathFor(path);
    const Stream stream = OpenForWriting(temporary);
    if (!stream) return false;
    write(stream);
    // On the disk before the rename: after a power cut some file systems would
    // otherwise bring the new name back on an empty file.
    bool good = SyncStream(stream);
    CloseStream(stream);
    // Closing flushes what was buffered; a failure there shows on the stream too.
    good = good && StreamGood(stream);
    if (!good || !RenameFile(temporary, path)) {
        DeleteFile(temporary);
        return false;
    }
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
