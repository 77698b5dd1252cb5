// SPDX-License-Identifier: Zlib
// Pixmaps: plain 0xAARRGGBB pixel buffers, read from and written to PNG files
// with libpng. A corrupt file, or one over the pixel budget, gives Null, never
// a crash.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "platform/file_safety.h"
#include "platform/load_limits.h"
#include "platform/pixmap_data.h"
#include "platform/system.h"

namespace platform {
namespace {

// libpng reports errors by calling this; it must not return, so it jumps back
// to the setjmp of the decoding or encoding function (no C++ frames between).
[[noreturn]] void PngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

struct PngDecode {
    // The part of the picture wanted from its top-left corner; 0 for all of it.
    int keepWidth = 0, keepHeight = 0;
    int width = 0;  // of what was kept
    int height = 0;
    // Decoded as R, G, B, A bytes straight into the pixel words, then turned
    // into 0xAARRGGBB in place: one buffer of the picture's size, not two.
    std::vector<uint32_t> pixels;
    std::vector<png_bytep> rows;
    std::vector<uint32_t> row;  // one whole row, when rows are read one by one
    // Set when the picture would need more than the pixel budget.
    png_uint_32 refusedWidth = 0, refusedHeight = 0;
    // Set when the pictures in memory would go over their total budget.
    bool refusedTotal = false;
    // What this picture counts against the total while it is kept.
    LoadCharge charge;
};

bool Allocate(PngDecode& out, size_t pixels, size_t rows, size_t rowPixels) {
    try {
        out.pixels.resize(pixels);
        out.rows.resize(rows);
        out.row.resize(rowPixels);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Kept free of C++ objects with destructors: libpng leaves it by longjmp.
bool DecodePng(std::FILE* file, PngDecode& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    // The sides are checked below, where a refusal is reported.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    // Text and colour-profile chunks are decompressed into memory: keep them small.
    png_set_chunk_malloc_max(png, 8 << 20);
    // That limit only warns (libpng reads a chunk over it as a "benign
    // error"), and a text chunk is then read whole into memory, whatever
    // length its header claims: a file of a hundred bytes claiming 650 MB
    // of text asked for 650 MB. No picture here needs text, colour profiles
    // or suggested palettes, so those chunks are skipped unread.
    static const png_byte unused[] = {'t', 'E', 'X', 't', '\0', 'z', 'T', 'X', 't', '\0',
                                      'i', 'T', 'X', 't', '\0', 'i', 'C', 'C', 'P', '\0',
                                      's', 'P', 'L', 'T', '\0', 'p', 'C', 'A', 'L', '\0',
                                      's', 'C', 'A', 'L', '\0', 'e', 'X', 'I', 'f', '\0'};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unused, int(sizeof unused / 5));
    png_read_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    int colourType = png_get_color_type(png, info);
    if (width == 0 || height == 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (width > png_uint_32(MaxPixmapSide) || height > png_uint_32(MaxPixmapSide)) {
        out.refusedWidth = width;
        out.refusedHeight = height;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_uint_32 keepWidth = out.keepWidth > 0 ? std::min(width, png_uint_32(out.keepWidth)) : width;
    png_uint_32 keepHeight =
        out.keepHeight > 0 ? std::min(height, png_uint_32(out.keepHeight)) : height;
    // Interlaced rows arrive in passes over the whole picture, so all of it is
    // held; otherwise rows are read one at a time and reading stops at the last kept.
    bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    bool whole = interlaced || (keepWidth == width && keepHeight == height);
    uint64_t held = whole ? uint64_t(width) * height : uint64_t(keepWidth) * keepHeight + width;
    if (held > uint64_t(MaxPicturePixels)) {
        out.refusedWidth = width;
        out.refusedHeight = height;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    out.charge = ChargeLoad(LoadTotal::Pictures, static_cast<int64_t>(held));
    if (!out.charge) {
        out.refusedTotal = true;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Everything becomes 8-bit R, G, B, A in that byte order.
    png_set_expand(png);
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4 ||
        !Allocate(out, whole ? size_t(width) * height : size_t(keepWidth) * keepHeight,
                  whole ? height : 0, whole ? 0 : width)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (whole) {
        for (png_uint_32 y = 0; y < height; ++y)
            out.rows[y] = reinterpret_cast<png_bytep>(&out.pixels[size_t(y) * width]);
        png_read_image(png, out.rows.data());
        // Only the kept corner stays, moved together row by row.
        for (png_uint_32 y = 0; y < keepHeight && keepWidth < width; ++y)
            std::memmove(&out.pixels[size_t(y) * keepWidth], &out.pixels[size_t(y) * width],
                         size_t(keepWidth) * 4);
        out.pixels.resize(size_t(keepWidth) * keepHeight);
        if (keepHeight == height) png_read_end(png, nullptr);
    } else {
        for (png_uint_32 y = 0; y < keepHeight; ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(out.row.data()), nullptr);
            std::memcpy(&out.pixels[size_t(y) * keepWidth], out.row.data(), size_t(keepWidth) * 4);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    out.width = static_cast<int>(keepWidth);
    out.height = static_cast<int>(keepHeight);
    return true;
}

bool EncodePng(std::FILE* file, const PixmapData& pixmap, int compression,
               std::vector<png_byte>& row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, compression);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixmap.width),
                 static_cast<png_uint_32>(pixmap.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pixmap.height; ++y) {
        const uint32_t* source = &pixmap.pixels[size_t(y) * pixmap.width];
        for (int x = 0; x < pixmap.width; ++x) {
            uint32_t p = source[x];
            row[size_t(x) * 4 + 0] = static_cast<png_byte>(p >> 16);
            row[size_t(x) * 4 + 1] = static_cast<png_byte>(p >> 8);
            row[size_t(x) * 4 + 2] = static_cast<png_byte>(p);
            row[size_t(x) * 4 + 3] = static_cast<png_byte>(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool Inside(const Pixmap& pixmap, int x, int y) {
    return pixmap && x >= 0 && y >= 0 && x < pixmap->width && y < pixmap->height;
}

}  // namespace

Pixmap CreatePixmap(int width, int height) {
    if (width <= 0 || height <= 0 || width > MaxPixmapSide || height > MaxPixmapSide)
        return nullptr;
    auto pixmap = std::make_shared<PixmapData>();
    try {
        pixmap->pixels.assign(size_t(width) * height, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    pixmap->width = width;
    pixmap->height = height;
    return pixmap;
}

Pixmap LoadPixmapRegion(const std::string& path, int width, int height) {
    if (path.empty() || width < 0 || height < 0) return nullptr;
    std::string why;
    std::FILE* file = OpenRegularFile(path, &why);
    if (!file) {
        if (why != "no such file") ReportLoadProblem(path, why);
        return nullptr;
    }
    png_byte signature[8];
    if (std::fread(signature, 1, 8, file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        std::fclose(file);
        return nullptr;
    }
    PngDecode decoded;
    decoded.keepWidth = width;
    decoded.keepHeight = height;
    bool ok = DecodePng(file, decoded);
    std::fclose(file);
    if (decoded.refusedWidth != 0)
        ReportLoadProblem(path, std::to_string(decoded.refusedWidth) + " x " +
                                    std::to_string(decoded.refusedHeight) +
                                    " pixels is more than a picture may have (" +
                                    std::to_string(MaxPicturePixels) + ", at most " +
                                    std::to_string(MaxPixmapSide) + " a side)");
    if (decoded.refusedTotal)
        ReportLoadProblem(path, "the pictures in memory would have more than " +
                                    std::to_string(MaxTotalPicturePixels) + " pixels in total");
    if (!ok) return nullptr;
    for (uint32_t& pixel : decoded.pixels) {
        const auto* p = reinterpret_cast<const png_byte*>(&pixel);
        pixel = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    auto pixmap = std::make_shared<PixmapData>();
    pixmap->width = decoded.width;
    pixmap->height = decoded.height;
    pixmap->pixels = std::move(decoded.pixels);
    pixmap->charge = std::move(decoded.charge);
    return pixmap;
}

Pixmap LoadPixmapFile(const std::string& path) {
    return LoadPixmapRegion(path, 0, 0);
}

int PixmapWidth(const Pixmap& pixmap) {
    return pixmap ? pixmap->width : 0;
}
int PixmapHeight(const Pixmap& pixmap) {
    return pixmap ? pixmap->height : 0;
}

uint32_t ReadPixel(const Pixmap& pixmap, int x, int y) {
    return Inside(pixmap, x, y) ? pixmap->pixels[size_t(y) * pixmap->width + x] : 0;
}

void WritePixel(const Pixmap& pixmap, int x, int y, uint32_t argb) {
    if (Inside(pixmap, x, y)) pixmap->pixels[size_t(y) * pixmap->width + x] = argb;
}

bool SavePixmapAsPng(const Pixmap& pixmap, const std::string& path, int compression) {
    if (!pixmap || pixmap->width <= 0 || pixmap->height <= 0 || path.empty()) return false;
    if (compression < 0) compression = 0;
    if (compression > 9) compression = 9;
    std::vector<png_byte> row(size_t(pixmap->width) * 4);
    // Written whole to a new file beside it, then put in place: never through
    // a link planted under the name, never a half-written picture.
    std::string created;
    std::FILE* file = CreateFileBeside(path, created);
    if (!file) return false;
    bool ok = EncodePng(file, *pixmap, compression, row);
    if (std::fflush(file) != 0 || !SyncFileToDisk(file)) ok = false;
    if (std::fclose(file) != 0) ok = false;
    if (!ok || !ReplaceRegularFile(created, path)) {
        DeleteFile(created);
        return false;
    }
    return true;
}

}  // namespace platform
