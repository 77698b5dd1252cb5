// SPDX-License-Identifier: Zlib
// Images: frames cut from a picture into one texture (each frame with a
// one-texel border copied from its edge, so filtering never pulls in a
// neighbour), drawn about their handle, and compared pixel by pixel.
#include <algorithm>
#include <cmath>
#include <new>

#include "platform/graphics_state.h"
#include "platform/image_data.h"
#include "platform/pixmap_data.h"

namespace platform {
namespace {

// Neither side of an atlas may exceed this many texels; the checks in PlaceFrames and BuildImage
// keep to it.
constexpr int MaxAtlasSide = 16384;

struct CellSource {
    const PixmapData* pixmap = nullptr;  // Null: a blank frame
    int cellWidth = 0, cellHeight = 0;
    int cellsAcross = 1;
    int firstCell = 0;
};

// Any negative flags value selects SmoothMaskedImage.
int NormaliseFlags(int flags) {
    return flags < 0 ? SmoothMaskedImage : flags;
}

// Cells are two texels wider and taller than a frame, leaving room for the border. Ten 30 x 14
// frames give 32 x 16 cells, ceil(sqrt(10 * 16 / 32)) = 3 columns, 4 rows, and a 96 x 64 atlas.
void PlaceFrames(ImageData& image, int count) {
    int cellW = image.width + 2, cellH = image.height + 2;
    // Roughly square, so large strips stay inside what a texture may measure.
    int columns = static_cast<int>(std::ceil(std::sqrt(double(count) * cellH / cellW)));
    columns = std::clamp(columns, 1, count);
    // This caps the width only; BuildImage rejects an atlas that grows too tall.
    columns = std::min(columns, std::max(1, MaxAtlasSide / cellW));
    int rows = (count + columns - 1) / columns;
    image.atlasWidth = columns * cellW;
    image.atlasHeight = rows * cellH;
    image.frames.resize(size_t(count));
    for (int f = 0; f < count; ++f) {
        ImageFrame& frame = image.frames[size_t(f)];
        // The +1 points past the border to the frame's first real texel.
        frame.atlasX = (f % columns) * cellW + 1;
        frame.atlasY = (f / columns) * cellH + 1;
    }
}

void FillFrame(ImageData& image, int f, const CellSource& source) {
    const ImageFrame& frame = image.frames[size_t(f)];
    int w = image.width, h = image.height;
    uint32_t* atlas = image.atlas.data();
    size_t pitch = size_t(image.atlasWidth);
    bool masked = image.flags & MaskedImage;
    int cell = source.firstCell + f;
    // Cells are numbered row by row across the source, so cell 4 with 3 across starts at column 1
    // of row 1.
    int sourceX = (cell % source.cellsAcross) * source.cellWidth;
    int sourceY = (cell / source.cellsAcross) * source.cellHeight;
    // Bits are only ORed in here, so this depends on BuildImage zeroing the masks first.
    uint64_t* maskRows = &image.masks[size_t(f) * h * image.maskWords];
    int shownLeft = w, shownTop = h, shownRight = 0, shownBottom = 0;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = atlas + size_t(frame.atlasY + y) * pitch + frame.atlasX;
        uint64_t* maskRow = maskRows + size_t(y) * image.maskWords;
        for (int x = 0; x < w; ++x) {
            uint32_t p = 0;
            if (source.pixmap)
                p = source.pixmap->pixels[size_t(sourceY + y) * source.pixmap->width + sourceX + x];
            // In masked images, a texel whose colour is pure black becomes fully transparent,
            // whatever its alpha.
            if (masked && (p & 0x00FFFFFFu) == 0) p = 0;
            row[x] = p;
            // Collision uses alpha of at least 128, while the shown bounds below count any nonzero
            // alpha.
            if ((p >> 24) >= 128) maskRow[x / 64] |= uint64_t(1) << (x % 64);
            if ((p >> 24) != 0) {
                shownLeft = std::min(shownLeft, x);
                shownRight = std::max(shownRight, x + 1);
                shownTop = std::min(shownTop, y);
                // Rows are visited in order, so the last row with alpha sets the bottom.
                shownBottom = y + 1;
            }
        }
        // Side borders are copied first, so the row copies below carry them into the corners.
        row[-1] = row[0];
        row[w] = row[w - 1];
    }
    ImageFrame& shown = image.frames[size_t(f)];
    if (shownLeft < shownRight) {
        shown.shownLeft = shownLeft;
        shown.shownTop = shownTop;
        shown.shownRight = shownRight;
        shown.shownBottom = shownBottom;
    } else {
        shown.shownLeft = shown.shownTop = 0;
        shown.shownRight = w;
        shown.shownBottom = h;
    }
    // The border rows repeat the frame's first and last rows, corners included.
    uint32_t* top = atlas + size_t(frame.atlasY) * pitch + frame.atlasX - 1;
    uint32_t* bottom = atlas + size_t(frame.atlasY + h - 1) * pitch + frame.atlasX - 1;
    std::copy(top, top + w + 2, top - pitch);
    std::copy(bottom, bottom + w + 2, bottom + pitch);
}

Image BuildImage(int width, int height, int count, int flags, const CellSource& source) {
    // A frame may be at most two texels less than the limit, so one cell with its border still
    // fits.
    if (width <= 0 || height <= 0 || count <= 0 || width > MaxAtlasSide - 2 ||
        height > MaxAtlasSide - 2)
        return nullptr;
    auto image = std::make_shared<ImageData>();
    image->width = width;
    image->height = height;
    image->flags = NormaliseFlags(flags);
    // The centring setting is read once, here; later changes do not move this image's handle.
    if (Graphics().draw.centreHandles) {
        image->handleX = width / 2.0;
        image->handleY = height / 2.0;
    }
    PlaceFrames(*image, count);
    if (image->atlasHeight > MaxAtlasSide) return nullptr;
    // One bit per column, rounded up to whole words: a width of 65 takes 2 words.
    image->maskWords = (width + 63) / 64;
    try {
        image->atlas.assign(size_t(image->atlasWidth) * image->atlasHeight, 0);
        image->masks.assign(size_t(count) * height * image->maskWords, 0);
    } catch (const std::bad_alloc&) {
        // An atlas too large to allocate makes the image fail instead of throwing.
        return nullptr;
    }
    for (int f = 0; f < count; ++f) FillFrame(*image, f, source);
    // Uploads now if a display is open; otherwise the atlas waits for a later call.
    ImageTexture(*image);
    return image;
}

// Bits [position, position + 64) of a mask row; zeros past its end.
uint64_t FetchBits(const uint64_t* row, int words, int64_t position) {
    int64_t word = position >> 6;
    int offset = static_cast<int>(position & 63);
    // Position 70 reads word 1 shifted by 6, topped up by word 2 shifted left by 58. Offset 0
    // skips the second word because shifting by 64 is undefined.
    uint64_t bits = word < words ? row[word] >> offset : 0;
    if (offset != 0 && word + 1 < words) bits |= row[word + 1] << (64 - offset);
    return bits;
}

bool FramePlacement(const ImageData& image, int frame, double x, double y, int64_t& left,
                    int64_t& top) {
    if (frame < 0 || size_t(frame) >= image.frames.size()) return false;
    // With x 10.7 and handle 4, fx is 6.
    double fx = std::floor(x - image.handleX), fy = std::floor(y - image.handleY);
    // Far-off or invalid positions cannot overlap anything the program draws.
    if (!(std::fabs(fx) < 1e12) || !(std::fabs(fy) < 1e12)) return false;
    left = static_cast<int64_t>(fx);
    top = static_cast<int64_t>(fy);
    return true;
}

}  // namespace

Texture* ImageTexture(ImageData& image) {
    // The texture is made on demand and only while a display is open. Once the upload succeeds,
    // the CPU copy is dropped and only the texture holds the pixels.
    if (!image.texture && Graphics().open) {
        image.texture = CurrentDisplay().CreateTexture(
            image.atlasWidth, image.atlasHeight, image.atlas.data(),
            (image.flags & FilteredImage) != 0, (image.flags & MipmappedImage) != 0);
        if (image.texture) {
            image.atlas.clear();
            image.atlas.shrink_to_fit();
        }
    }
    return image.texture.get();
}

Image ImageStripFromPixmap(const Pixmap& pixmap, int cellWidth, int cellHeight, int firstCell,
                           int cellCount, int flags) {
    if (!pixmap || cellWidth <= 0 || cellHeight <= 0 || firstCell < 0 || cellCount <= 0)
        return nullptr;
    // Partial cells at the right and bottom edges are ignored. A 100 x 40 pixmap in 30 x 20 cells
    // has 3 across and 2 down, so first cell 4 with count 3 fails (7 > 6).
    int across = pixmap->width / cellWidth;
    int down = pixmap->height / cellHeight;
    // The sum and product are taken in 64 bits, so large counts cannot overflow.
    if (across <= 0 || down <= 0 || int64_t(firstCell) + cellCount > int64_t(across) * down)
        return nullptr;
    CellSource source{pixmap.get(), cellWidth, cellHeight, across, firstCell};
    Image image = BuildImage(cellWidth, cellHeight, cellCount, flags, source);
    if (image) image->charge = pixmap->charge;
    return image;
}

Image LoadImageFile(const std::string& path, int flags) {
    Pixmap pixmap = LoadPixmapFile(path);
    if (!pixmap) return nullptr;
    return ImageStripFromPixmap(pixmap, pixmap->width, pixmap->height, 0, 1, flags);
}

Image LoadImageStrip(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                     int cellCount, int flags) {
    Pixmap pixmap = LoadPixmapFile(path);
    if (!pixmap) return nullptr;
    return ImageStripFromPixmap(pixmap, cellWidth, cellHeight, firstCell, cellCount, flags);
}

Image CreateImageBuffer(int width, int height, int frameCount, int flags) {
    // Flags are normalised before DynamicImage is added; a negative value would otherwise stay
    // negative and be turned into SmoothMaskedImage, losing the flag.
    return BuildImage(width, height, frameCount, NormaliseFlags(flags) | DynamicImage,
                      CellSource{});
}

void GrabImageFrame(const Image& image, int x, int y, int frame) {
    if (!image || !Graphics().open || frame < 0 || size_t(frame) >= image->frames.size()) return;
    Texture* texture = ImageTexture(*image);
    if (!texture) return;
    const ImageFrame& f = image->frames[size_t(frame)];
    // The copy lands at the frame's atlas position, sized to one frame.
    CurrentDisplay().CopyToTexture(*texture, f.atlasX, f.atlasY, x, y, image->width, image->height);
}

void SetImageOrigin(const Image& image, double x, double y) {
    if (!image) return;
    image->handleX = x;
    image->handleY = y;
}

void CentreNewHandles(bool on) {
    Graphics().draw.centreHandles = on;
}

int ImageFrameWidth(const Image& image) {
    return image ? image->width : 0;
}
int ImageFrameHeight(const Image& image) {
    return image ? image->height : 0;
}
int ImageFrameCount(const Image& image) {
    return image ? int(image->frames.size()) : 0;
}

namespace {

// The part of a frame worth drawing, in its texels: all of it, or, where fully
// transparent texels leave what is under them as it is (the alpha, light and
// mask modes), the texels with any alpha and a margin that holds whatever
// filtering may pull into a fragment. A software rasteriser then spends
// nothing on the frame's empty edges.
struct DrawnPart {
    int left, top, right, bottom;
};

DrawnPart PartToDraw(const ImageData& image, const ImageFrame& frame, BlendMode blend) {
    const DrawnPart whole{0, 0, image.width, image.height};
    // A grabbed frame changes after loading; mipmap levels mix far texels.
    if (image.flags & (DynamicImage | MipmappedImage)) return whole;
    if (blend != AlphaBlend && blend != LightBlend && blend != MaskBlend) return whole;
    // Filtering may sample one texel further out, so filtered images keep two texels of margin.
    // Shown columns 5 to 20 of 32 become 3 to 22.
    const int margin = (image.flags & FilteredImage) ? 2 : 1;
    return {std::max(0, frame.shownLeft - margin), std::max(0, frame.shownTop - margin),
            std::min(image.width, frame.shownRight + margin),
            std::min(image.height, frame.shownBottom + margin)};
}

}  // namespace

void DrawImageFrame(const Image& image, double x, double y, int frame) {
    if (!image || !Graphics().open || frame < 0 || size_t(frame) >= image->frames.size()) return;
    Texture* texture = ImageTexture(*image);
    const ImageFrame& f = image->frames[size_t(frame)];
    // Trimming depends on the mode the back end will use, not the one the program chose.
    const DrawnPart part = PartToDraw(*image, f, Graphics().draw.quadBlend);
    // Texture coordinates of the frame's texel edges.
    auto u = [&](int texel) { return float(f.atlasX + texel) / float(image->atlasWidth); };
    auto v = [&](int texel) { return float(f.atlasY + texel) / float(image->atlasHeight); };
    // Corners are given relative to the handle, so rotation and scale in EmitQuad turn about the
    // handle.
    EmitQuad(texture, x, y, part.left - image->handleX, part.top - image->handleY,
             part.right - image->handleX, part.bottom - image->handleY, u(part.left), v(part.top),
             u(part.right), v(part.bottom));
}

bool ImageFramesOverlap(const Image& image1, double x1, double y1, int frame1, const Image& image2,
                        double x2, double y2, int frame2) {
    if (!image1 || !image2) return false;
    int64_t left1, top1, left2, top2;
    if (!FramePlacement(*image1, frame1, x1, y1, left1, top1) ||
        !FramePlacement(*image2, frame2, x2, y2, left2, top2))
        return false;
    int64_t left = std::max(left1, left2);
    // Overlap is tested on whole pixels, from the floored placements.
    int64_t right = std::min(left1 + image1->width, left2 + image2->width);
    int64_t top = std::max(top1, top2);
    int64_t bottom = std::min(top1 + image1->height, top2 + image2->height);
    if (left >= right || top >= bottom) return false;
    const int words1 = image1->maskWords, words2 = image2->maskWords;
    // Frame indices were checked by FramePlacement before the masks are indexed.
    const uint64_t* base1 = &image1->masks[size_t(frame1) * image1->height * words1];
    const uint64_t* base2 = &image2->masks[size_t(frame2) * image2->height * words2];
    for (int64_t y = top; y < bottom; ++y) {
        const uint64_t* row1 = base1 + (y - top1) * words1;
        const uint64_t* row2 = base2 + (y - top2) * words2;
        // Columns are compared 64 at a time, each row read at its own offset into each mask.
        for (int64_t x = left; x < right; x += 64) {
            int64_t span = std::min<int64_t>(64, right - x);
            // A final span of 10 gives keep 0x3FF, masking off bits past the overlap's right edge.
            uint64_t keep = span == 64 ? ~uint64_t(0) : (uint64_t(1) << span) - 1;
            if (FetchBits(row1, words1, x - left1) & FetchBits(row2, words2, x - left2) & keep)
                return true;
        }
    }
    return false;
}

}  // namespace platform
