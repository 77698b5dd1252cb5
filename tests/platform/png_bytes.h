// SPDX-License-Identifier: Zlib
// PNG files built byte by byte, for tests that need pictures libpng would never
// write: headers claiming any size, data cut short, huge pictures of few bytes.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace pngbytes {

inline std::string BigEndian(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[size_t(i)] = static_cast<char>(v >> (24 - 8 * i));
    return s;
}

inline std::string Chunk(const std::string& type, const std::string& data) {
    std::string body = type + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return BigEndian(uint32_t(data.size())) + body + BigEndian(uint32_t(crc));
}

// Signature and header; colour type 6 (RGBA) at 8 bits unless told otherwise.
inline std::string Header(uint32_t width, uint32_t height, int depth = 8, int colour = 6) {
    std::string fields = {char(depth), char(colour), 0, 0, 0};
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", BigEndian(width) + BigEndian(height) + fields);
}

// An IDAT chunk holding `raw` (filter bytes and pixel rows) compressed.
inline std::string Data(const std::string& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9);
    packed.resize(size);
    return Chunk("IDAT", packed);
}

inline std::string End() {
    return Chunk("IEND", "");
}

}  // namespace pngbytes
