// SPDX-License-Identifier: Zlib
// File streams: line-oriented text in single bytes and little-endian binary
// numbers, over the system's own safe opening and replacing (file_safety.h).
// The folder operations are each system's (posix/folders.cpp,
// windows/folders.cpp).
#include <cstdio>
#include <cstdint>
#include <string>

#include "platform/file_safety.h"
#include "platform/system.h"

namespace platform {

struct StreamData {
    std::FILE* file = nullptr;
    bool writing = false;
    bool good = true;  // false once a write or a read failed
    // Reading budgets: bytes handed out so far and the most there may be, the
    // longest line ReadLine gives, and whether a budget (or a zero byte)
    // ended or cut something the file holds.
    int64_t bytesRead = 0;
    int64_t byteBudget = INT64_MAX;
    size_t lineBudget = SIZE_MAX;
    bool cut = false;
    // Bytes read ahead while looking past a carriage return, given out first.
    std::vector<unsigned char> pending;
    ~StreamData() {
        if (file) std::fclose(file);
    }
};

namespace {

Stream MakeStream(std::FILE* file, bool writing) {
    auto stream = std::make_shared<StreamData>();
    stream->file = file;
    stream->writing = writing;
    return stream;
}

// The end of a file and a failed read look alike to the byte readers; only
// the stream remembers that the rest of the file was never seen.
void NoteReadError(const Stream& stream) {
    if (std::ferror(stream->file)) stream->good = false;
}

bool Readable(const Stream& stream) {
    return stream && stream->file && !stream->writing;
}

// The next byte from the file itself, or -1 at the end or at the budget.
int FileByte(const Stream& stream) {
    if (stream->bytesRead >= stream->byteBudget) {
        // More than the budget is there: the reader has not seen all of it.
        int c = std::fgetc(stream->file);
        if (c != EOF) {
            std::ungetc(c, stream->file);
            stream->cut = true;
        }
        return -1;
    }
    int c = std::fgetc(stream->file);
    if (c == EOF) {
        NoteReadError(stream);
        return -1;
    }
    stream->bytesRead++;
    return c;
}

// The next byte, or -1 at the end (or on a closed or write-only stream).
int NextByte(const Stream& stream) {
    if (!Readable(stream)) return -1;
    if (!stream->pending.empty()) {
        int c = stream->pending.front();
        stream->pending.erase(stream->pending.begin());
        return c;
    }
    return FileByte(stream);
}

void PutBytes(const Stream& stream, const void* data, size_t count) {
    if (!stream) return;
    if (!stream->file || !stream->writing) {
        stream->good = false;
        return;
    }
    if (count > 0 && std::fwrite(data, 1, count, stream->file) != count) stream->good = false;
}

// Reads exactly count bytes; false (nothing usable) when the file ends first.
bool GetBytes(const Stream& stream, unsigned char* out, size_t count) {
    if (!Readable(stream)) return false;
    for (size_t i = 0; i < count; ++i) {
        int c = NextByte(stream);
        if (c < 0) return false;
        out[i] = static_cast<unsigned char>(c);
    }
    return true;
}

}  // namespace

Stream OpenForReading(const std::string& path) {
    return OpenForReading(path, nullptr);
}

Stream OpenForReading(const std::string& path, std::string* why) {
    std::FILE* file = OpenRegularFile(path, why);
    return file ? MakeStream(file, false) : nullptr;
}

Stream OpenForWriting(const std::string& path) {
    // A fresh file put in place at once: a file planted under the name (a
    // hard link to another file) is replaced, never written into; a symbolic
    // link or a folder there is refused.
    std::string created;
    std::FILE* file = CreateFileBeside(path, created);
    if (!file) return nullptr;
    if (!ReplaceRegularFile(created, path)) {
        std::fclose(file);
        DeleteFile(created);
        return nullptr;
    }
    return MakeStream(file, true);
}

Stream CreateStreamBeside(const std::string& path, std::string& createdPath) {
    std::FILE* file = CreateFileBeside(path, createdPath);
    return file ? MakeStream(file, true) : nullptr;
}

void SetReadBudget(const Stream& stream, int64_t maxBytes, int maxLineLength) {
    if (!Readable(stream)) return;
    stream->byteBudget = maxBytes < 0 ? 0 : maxBytes;
    stream->lineBudget = maxLineLength < 0 ? 0 : static_cast<size_t>(maxLineLength);
}

bool ReadWasCut(const Stream& stream) {
    return stream && stream->cut;
}

void CloseStream(const Stream& stream) {
    if (!stream || !stream->file) return;
    if (std::fclose(stream->file) != 0 && stream->writing) stream->good = false;
    stream->file = nullptr;
}

bool Eof(const Stream& stream) {
    if (!Readable(stream)) return true;
    if (!stream->pending.empty()) return false;
    int c = FileByte(stream);
    if (c < 0) return true;
    stream->pending.push_back(static_cast<unsigned char>(c));
    return false;
}

std::string ReadLine(const Stream& stream) {
    std::string line;
    while (true) {
        int c = NextByte(stream);
        if (c < 0 || c == 10) break;
        if (c == 0) {
            // Text files hold no zero bytes: the line ends, and the reader is told.
            stream->cut = true;
            break;
        }
        if (c == 13) {
            // CR LF, a lone CR (as some editors write) and CR CR LF (a CR LF
            // file whose ends were converted once more) each end one line.
            int crs = 1;
            int next = NextByte(stream);
            while (next == 13 && crs < 64) {
                ++crs;
                next = NextByte(stream);
            }
            if (next != 10) {
                // Lone CRs: each after the first ends an empty line of its own.
                for (int i = 1; i < crs; ++i) stream->pending.push_back(13);
                if (next >= 0) stream->pending.push_back(static_cast<unsigned char>(next));
            }
            break;
        }
        if (line.size() >= stream->lineBudget) {
            // Over the longest line a reader accepts: the rest is passed over.
            stream->cut = true;
            continue;
        }
        line += static_cast<char>(c);
    }
    return line;
}

void WriteLine(const Stream& stream, const std::string& text) {
    PutBytes(stream, text.data(), text.size());
    static const char lineEnd[2] = {13, 10};
    PutBytes(stream, lineEnd, 2);
}

int ReadByte(const Stream& stream) {
    int c = NextByte(stream);
    return c < 0 ? 0 : c;
}

void WriteByte(const Stream& stream, int value) {
    unsigned char byte = static_cast<unsigned char>(value & 0xFF);
    PutBytes(stream, &byte, 1);
}

int32_t ReadInt32(const Stream& stream) {
    unsigned char b[4];
    if (!GetBytes(stream, b, 4)) return 0;
    uint32_t v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return static_cast<int32_t>(v);
}

void WriteInt32(const Stream& stream, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    unsigned char b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    PutBytes(stream, b, 4);
}

int64_t ReadInt64(const Stream& stream) {
    unsigned char b[8];
    if (!GetBytes(stream, b, 8)) return 0;
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | b[i];
    return static_cast<int64_t>(v);
}

void WriteInt64(const Stream& stream, int64_t value) {
    uint64_t v = static_cast<uint64_t>(value);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    PutBytes(stream, b, 8);
}

std::string ReadChars(const Stream& stream, int count) {
    std::string text;
    if (count <= 0 || !Readable(stream)) return text;
    // Byte by byte through the budget, so that a corrupt count cannot demand
    // a huge buffer up front.
    for (int i = 0; i < count; ++i) {
        int c = NextByte(stream);
        if (c < 0) break;
        text += static_cast<char>(c);
    }
    return text;
}

void WriteChars(const Stream& stream, const std::string& text) {
    PutBytes(stream, text.data(), text.size());
}

bool StreamGood(const Stream& stream) {
    if (!stream) return false;
    if (stream->writing && stream->file) {
        // Pushes buffered bytes out now, so a full disk shows before the file is renamed.
        if (std::fflush(stream->file) != 0 || std::ferror(stream->file)) stream->good = false;
    }
    return stream->good;
}

void FlushStream(const Stream& stream) {
    if (stream && stream->writing && stream->file && std::fflush(stream->file) != 0) {
        stream->good = false;
    }
}

bool SyncStream(const Stream& stream) {
    if (!StreamGood(stream) || !stream->file) return false;
    if (!SyncFileToDisk(stream->file)) stream->good = false;
    return stream->good;
}

bool ReplaceFile(const std::string& from, const std::string& to, std::string* why) {
    return ReplaceRegularFile(from, to, why);
}

bool KeepCopy(const std::string& path, const std::string& copy) {
    return KeepCopyOf(path, copy);
}

}  // namespace platform
