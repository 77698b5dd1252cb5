// SPDX-License-Identifier: Zlib
// File streams: line-oriented text in single bytes and little-endian binary
// numbers. The folder operations are the operating system's (file_system.h).
#include <cstdio>
#include <string>

#include "platform/system_calls.h"
#include "platform/system.h"

namespace platform {

struct StreamData {
    std::FILE* file = nullptr;
    bool writing = false;
    bool good = true;  // false once a write or a read failed
    ~StreamData() {
        if (file) std::fclose(file);
    }
};

namespace {

Stream Open(const std::string& path, bool writing) {
    std::FILE* file = OpenFile(path, writing);
    if (!file) return nullptr;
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

// The next byte, or -1 at the end (or on a closed or write-only stream).
int NextByte(const Stream& stream) {
    if (!stream || !stream->file || stream->writing) return -1;
    int c = std::fgetc(stream->file);
    if (c == EOF) {
        NoteReadError(stream);
        return -1;
    }
    return c;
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
    if (!stream || !stream->file || stream->writing) return false;
    if (std::fread(out, 1, count, stream->file) == count) return true;
    NoteReadError(stream);
    return false;
}

}  // namespace

Stream OpenForReading(const std::string& path) {
    return Open(path, false);
}
Stream OpenForWriting(const std::string& path) {
    return Open(path, true);
}

void CloseStream(const Stream& stream) {
    if (!stream || !stream->file) return;
    if (std::fclose(stream->file) != 0 && stream->writing) stream->good = false;
    stream->file = nullptr;
}

bool Eof(const Stream& stream) {
    if (!stream || !stream->file || stream->writing) return true;
    int c = std::fgetc(stream->file);
    if (c == EOF) {
        NoteReadError(stream);
        return true;
    }
    std::ungetc(c, stream->file);
    return false;
}

std::string ReadLine(const Stream& stream) {
    std::string line;
    while (true) {
        int c = NextByte(stream);
        if (c < 0 || c == 10 || c == 0) break;
        if (c == 13) continue;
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
    if (count <= 0 || !stream || !stream->file || stream->writing) return text;
    // Read in pieces so that a corrupt count cannot demand a huge buffer up front.
    char buffer[4096];
    size_t wanted = static_cast<size_t>(count);
    while (wanted > 0) {
        size_t piece = wanted < sizeof buffer ? wanted : sizeof buffer;
        size_t got = std::fread(buffer, 1, piece, stream->file);
        text.append(buffer, got);
        if (got < piece) {
            NoteReadError(stream);
            break;
        }
        wanted -= got;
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

}  // namespace platform
