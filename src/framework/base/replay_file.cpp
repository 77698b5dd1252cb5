// SPDX-License-Identifier: Zlib
// The replay file. Layout: "ZRPL", the format version (2 bytes), the file's
// total length (4 bytes), the header fields and the body as variable-length
// integers, and the CRC-32 of everything before it (4 bytes). Control bytes
// are stored as runs, since a control is usually held for many frames, and
// each seed as its frame's distance from the previous seed's frame and its
// difference from the previous seed.
#include "framework/base/replay_file.h"

#include <algorithm>
#include <array>

#include "framework/base/safe_file.h"
#include "platform/system.h"

namespace {

constexpr char Magic[4] = {'Z', 'R', 'P', 'L'};
constexpr size_t FixedStart = 10;  // magic, version, length
constexpr size_t MaxTextBytes = 64;
constexpr int32_t MaxViewSide = 10000;

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

class Writer {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    }
    void Fixed(uint32_t value, int bytes) {
        for (int k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
    }
    void Unsigned(uint64_t value) {
        while (value >= 0x80) {
            out.push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        out.push_back(static_cast<uint8_t>(value));
    }
    void Signed(int64_t value) {
        Unsigned((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
    }
    void Text(const std::string& text) {
        const size_t n = text.size() < MaxTextBytes ? text.size() : MaxTextBytes;
        Unsigned(n);
        Bytes(text.data(), n);
    }
    std::vector<uint8_t> out;
};

// Every read checks the bytes left; the first failure sticks and later reads
// give zeros, so a parse runs straight through and reports once.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : p(data), end(data + size) {}
    uint64_t Unsigned() {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p == end) return Fail();
            const uint8_t b = *p++;
            value |= static_cast<uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                // Ten bytes may carry only one more bit.
                if (shift == 63 && b > 1) return Fail();
                return value;
            }
        }
        return Fail();
    }
    int64_t Signed() {
        const uint64_t u = Unsigned();
        return static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1));
    }
    // An unsigned value in low..high, else a failure.
    int64_t Ranged(int64_t low, int64_t high) {
        const uint64_t u = Unsigned();
        if (u > static_cast<uint64_t>(high) || static_cast<int64_t>(u) < low) {
            Fail();
            return low;
        }
        return static_cast<int64_t>(u);
    }
    uint8_t Byte() {
        if (p == end) return static_cast<uint8_t>(Fail());
        return *p++;
    }
    std::string Text() {
        const size_t n = static_cast<size_t>(Ranged(0, MaxTextBytes));
        if (failed || static_cast<size_t>(end - p) < n) {
            Fail();
            return {};
        }
        std::string text(reinterpret_cast<const char*>(p), n);
        p += n;
        return text;
    }
    size_t Left() const { return static_cast<size_t>(end - p); }
    uint64_t Fail() {
        failed = true;
        p = end;
        return 0;
    }
    bool failed = false;

private:
    const uint8_t* p;
    const uint8_t* end;
};

uint32_t LittleEndian(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int k = 0; k < bytes; ++k) value |= static_cast<uint32_t>(p[k]) << (8 * k);
    return value;
}

std::string ParseBody(Reader& in, Replay& r) {
    r.programVersion = in.Text();
    r.levelChecksum = static_cast<uint32_t>(in.Ranged(0, UINT32_MAX));
    r.date = in.Text();
    r.timestamp = in.Signed();
    r.difficulty = static_cast<Difficulty>(in.Ranged(EasyDifficulty, HardDifficulty));
    r.viewWidth = static_cast<int32_t>(in.Ranged(1, MaxViewSide));
    r.viewHeight = static_cast<int32_t>(in.Ranged(1, MaxViewSide));
    r.startParity = static_cast<int32_t>(in.Ranged(0, 1));
    r.finalScore = in.Signed();
    r.quit = in.Ranged(0, 1) == 1;
    if (in.failed) return "its header is damaged";

    const int32_t frames = static_cast<int32_t>(in.Ranged(0, MaxReplayFrames));
    const int64_t runs = in.Ranged(0, frames);
    if (in.failed) return "it announces more frames than a game can have";
    r.controls.clear();
    r.controls.reserve(static_cast<size_t>(frames));
    for (int64_t k = 0; k < runs && !in.failed; ++k) {
        const uint8_t value = in.Byte();
        const int64_t length = in.Ranged(1, frames - static_cast<int64_t>(r.controls.size()));
        if (!in.failed) r.controls.insert(r.controls.end(), static_cast<size_t>(length), value);
    }
    if (in.failed || static_cast<int32_t>(r.controls.size()) != frames)
        return "its control runs do not add up to its frame count";

    // Every frame seeds the generator at most a few times: the bound keeps a
    // damaged count from asking for a huge list.
    const int64_t seeds = in.Ranged(0, 4 * static_cast<int64_t>(frames) + 16);
    r.seeds.clear();
    int64_t frame = 0;
    int64_t seed = 0;
    for (int64_t k = 0; k < seeds && !in.failed; ++k) {
        frame += in.Ranged(0, frames);
        // Unsigned sums wrap instead of overflowing on a hostile file.
        seed = static_cast<int64_t>(static_cast<uint64_t>(seed) +
                                    static_cast<uint64_t>(in.Signed()));
        if (frame > frames) in.Fail();
        r.seeds.push_back({static_cast<int32_t>(frame), seed});
    }
    if (in.failed) return "its list of seeds is damaged";
    if (in.Left() != 0) return "it has bytes after its end";
    return {};
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& table = CrcTable();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::vector<uint8_t> EncodeReplay(const Replay& r) {
    Writer w;
    w.Bytes(Magic, sizeof Magic);
    w.Fixed(ReplayFormatVersion, 2);
    w.Fixed(0, 4);  // the length, filled in below
    w.Text(r.programVersion);
    w.Unsigned(r.levelChecksum);
    w.Text(r.date);
    w.Signed(r.timestamp);
    w.Unsigned(static_cast<uint64_t>(r.difficulty));
    w.Unsigned(static_cast<uint64_t>(r.viewWidth));
    w.Unsigned(static_cast<uint64_t>(r.viewHeight));
    w.Unsigned(static_cast<uint64_t>(r.startParity));
    w.Signed(r.finalScore);
    w.Unsigned(r.quit ? 1 : 0);

    w.Unsigned(r.controls.size());
    std::vector<std::pair<uint8_t, uint64_t>> runs;
    for (uint8_t c : r.controls) {
        if (!runs.empty() && runs.back().first == c) {
            ++runs.back().second;
        } else {
            runs.push_back({c, 1});
        }
    }
    w.Unsigned(runs.size());
    for (const auto& [value, length] : runs) {
        w.out.push_back(value);
        w.Unsigned(length);
    }

    w.Unsigned(r.seeds.size());
    int32_t frame = 0;
    int64_t seed = 0;
    for (const ReplaySeed& s : r.seeds) {
        w.Unsigned(static_cast<uint64_t>(s.frame - frame));
        w.Signed(static_cast<int64_t>(static_cast<uint64_t>(s.seed) - static_cast<uint64_t>(seed)));
        frame = s.frame;
        seed = s.seed;
    }

    const uint32_t total = static_cast<uint32_t>(w.out.size() + 4);
    for (int k = 0; k < 4; ++k) w.out[6 + k] = static_cast<uint8_t>(total >> (8 * k));
    w.Fixed(Crc32(w.out.data(), w.out.size()), 4);
    return w.out;
}

std::string ParseReplay(const uint8_t* data, size_t size, Replay& replay) {
    if (size > MaxReplayBytes) return "it is too large to be a replay";
    if (size < 4 || !std::equal(Magic, Magic + 4, data)) return "it is not a replay file";
    if (size < FixedStart + 4) return "it is truncated";
    const uint32_t version = LittleEndian(data + 4, 2);
    if (version != ReplayFormatVersion)
        return "it has replay format " + std::to_string(version) + ", this program reads format " +
               std::to_string(ReplayFormatVersion);
    const uint32_t length = LittleEndian(data + 6, 4);
    if (size < length)
        return "it is truncated (" + std::to_string(size) + " of " + std::to_string(length) +
               " bytes)";
    if (size > length || length < FixedStart + 4) return "it has bytes after its end";
    if (Crc32(data, size - 4) != LittleEndian(data + size - 4, 4))
        return "it is damaged or was changed (checksum mismatch)";
    Reader in(data + FixedStart, size - FixedStart - 4);
    return ParseBody(in, replay);
}

std::string ReadReplayFile(const std::string& path, Replay& replay) {
    // Regular files only, opened without waiting: a FIFO or a device named on
    // the command line or lying in the replay folder is refused at once.
    std::string why;
    const platform::Stream stream = platform::OpenForReading(path, &why);
    if (!stream) return why;
    // One byte more than allowed tells an oversized file from a full one.
    const std::string bytes = platform::ReadChars(stream, static_cast<int>(MaxReplayBytes + 1));
    platform::CloseStream(stream);
    return ParseReplay(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), replay);
}

bool WriteReplayFile(const std::string& path, const Replay& replay) {
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    return WriteFileSafely(path, [&bytes](const platform::Stream& stream) {
        platform::WriteChars(stream, std::string(bytes.begin(), bytes.end()));
    });
}

uint32_t FileChecksum(const std::string& path) {
    const platform::Stream stream = platform::OpenForReading(path);
    if (!stream) return 0;
    uint32_t crc = 0;
    while (true) {
        const std::string piece = platform::ReadChars(stream, 65536);
        crc = Crc32(reinterpret_cast<const uint8_t*>(piece.data()), piece.size(), crc);
        if (piece.size() < 65536) break;
    }
    platform::CloseStream(stream);
    return crc;
}
