// SPDX-License-Identifier: Zlib
// Image fonts: TrueType files rendered with FreeType into one glyph atlas per
// font (codes 32-255 as Latin-1 through the Unicode character map), for the
// pixels of the window they are drawn in (font_drawing.cpp draws them). Each
// glyph's size is judged from its outline before it is rendered, and the
// atlas has a budget.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "platform/file_safety.h"
#include "platform/font_data.h"
#include "platform/graphics_state.h"
#include "platform/load_limits.h"
#include "platform/pixmap_data.h"

namespace platform {
namespace {

// One FreeType library for the process; faces are opened and closed per load.
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    bool tried = false;
};
FreeTypeLibrary freeType;

FT_Library Library() {
    if (!freeType.tried) {
        freeType.tried = true;
        if (FT_Init_FreeType(&freeType.library) != 0) freeType.library = nullptr;
    }
    return freeType.library;
}

// The pixel size of a glyph's picture, judged from what loading without
// rendering gives: the outline's box, or the embedded bitmap.
std::pair<int64_t, int64_t> GlyphPictureSize(FT_GlyphSlot slot) {
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        int64_t width = (int64_t(box.xMax) + 63) / 64 - int64_t(std::floor(box.xMin / 64.0));
        int64_t height = (int64_t(box.yMax) + 63) / 64 - int64_t(std::floor(box.yMin / 64.0));
        return {width + 1, height + 1};
    }
    if (slot->format == FT_GLYPH_FORMAT_BITMAP) return {slot->bitmap.width, slot->bitmap.rows};
    return {(slot->metrics.width + 63) / 64 + 1, (slot->metrics.height + 63) / 64 + 1};
}

// Which glyphs the face gives at its current size, how far each advances, and
// the atlas area their pictures will need, all before any picture is rendered.
// Glyphs larger than `sideLimit` (a broken font) are left out.
struct FacePlan {
    std::array<FT_UInt, 256> index{};  // 0: no picture
    std::array<double, 256> advance{};
    int64_t area = 0;
    int oversized = 0;  // glyphs left out for their size
};

FacePlan PlanFace(FT_Face face, int sideLimit, FT_Int32 hinting) {
    FacePlan plan;
    for (int code = 32; code <= 255; ++code) {
        if (code >= 127 && code < 160) continue;  // control codes have no picture
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
        if (index == 0 || FT_Load_Glyph(face, index, hinting) != 0) continue;
        plan.advance[size_t(code)] = std::round(face->glyph->advance.x / 64.0);
        auto [width, height] = GlyphPictureSize(face->glyph);
        if (width > sideLimit || height > sideLimit) ++plan.oversized;
        if (width <= 0 || height <= 0 || width > sideLimit || height > sideLimit) continue;
        plan.index[size_t(code)] = index;
        plan.area += (width + 2) * (height + 2);
    }
    return plan;
}

// A font's size is the pitch of its lines: by default the printable ASCII
// glyphs, from the top of the tallest to the bottom of the lowest, fill
// three quarters of it and the rest is the gap to the next line (FontFit
// lets a caller give another share). Sizing by the glyphs drawn rather than
// by the face's ascender and descender makes faces of any proportions fill
// the same room.
// The limit keeps one clear pixel to the next line, a whole pixel of the
// screen the glyphs are rendered for: lines `largestBox` + 1 apart may land
// a pixel closer than that on the screen, so the limit is what fits into the
// fewer whole pixels, less the clear one.
double LargestBoxPixels(const FontFit& fit, double pixels) {
    return std::floor((fit.largestBox + 1) * pixels + 1e-6) - 1;
}

double GlyphBoxPixels(int size, const FontFit& fit, double pixels) {
    double box = size * std::clamp(fit.share, 0.05, 4.0) * pixels;
    if (fit.largestBox > 0) box = std::min(box, LargestBoxPixels(fit, pixels));
    return std::max(1.0, box);
}

// The box of the printable ASCII outlines as loading with `loadFlags` gives
// them (font units unscaled, 26.6 pixels scaled), top above bottom; empty when
// the face has no outline for any of them.
struct GlyphBox {
    FT_Pos top = 0, bottom = 0;
    bool Empty() const { return top <= bottom; }
};

GlyphBox AsciiOutlineBox(FT_Face face, FT_Int32 loadFlags) {
    GlyphBox box;
    bool any = false;
    for (int code = 33; code < 127; ++code) {
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
        if (index == 0 || FT_Load_Glyph(face, index, loadFlags) != 0) continue;
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0)
            continue;
        FT_BBox outline;
        FT_Outline_Get_CBox(&face->glyph->outline, &outline);
        box.top = any ? std::max(box.top, outline.yMax) : outline.yMax;
        box.bottom = any ? std::min(box.bottom, outline.yMin) : outline.yMin;
        any = true;
    }
    return any ? box : GlyphBox{};
}

// The pixel rows the printable ASCII pictures cover at the face's current
// size, hinting included; 0 when there are none.
int PictureBoxRows(FT_Face face, FT_Int32 hinting) {
    const GlyphBox box = AsciiOutlineBox(face, hinting);
    if (box.Empty()) return 0;
    return int(std::min<FT_Pos>(((box.top + 63) >> 6) - (box.bottom >> 6), 1 << 20));
}

// `stretch` widens (or narrows) the em across: text drawn squeezed is
// rendered squeezed rather than scaled afterwards.
bool RequestEm(FT_Face face, double em, double stretch) {
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
    request.height = std::max<FT_Long>(1, std::lround(em * 64));
    request.width = std::max<FT_Long>(1, std::lround(em * stretch * 64));
    return FT_Request_Size(face, &request) == 0;
}

// Glyphs rendered narrower than their face (a name squeezed into a box) are
// hinted by FreeType's auto-hinter, rows only: the face's own instructions,
// made for its proportions, run their stems together there ("Right" read as
// "Kignt"), and snapping the stems across as well leaves a t no bar right of
// its stem (read as a 1).
constexpr double SqueezedStretch = 0.95;
FT_Int32 Hinting(ScreenScale scale) {
    return scale.Stretch() < SqueezedStretch ? FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_LIGHT
                                             : FT_LOAD_DEFAULT;
}

// Where a face's lower case ends and how hard what rises above it and what
// hangs below the baseline are pressed (1: not at all). Points between the
// baseline and the lower case's top keep their place. Above, the press is
// even, so accents over capitals keep their room above the line. Below, it
// eases in: a point just under the baseline keeps its depth and the deepest
// reaches the room given, so shallow tails (a comma's, a cedilla's) keep
// almost all their length while long descenders give up most of theirs.
struct VerticalPress {
    FT_Pos lowerTop = 0;  // 26.6 pixels above the baseline
    double above = 1;
    double depth = 0, room = 0;  // 26.6 pixels below the baseline, before and after
    double ease = 0;             // 0: nothing below is pressed

    void Apply(FT_Outline& outline) const {
        if (above >= 1 && ease <= 0) return;
        for (int i = 0; i < outline.n_points; ++i) {
            FT_Pos& y = outline.points[i].y;
            // Rounded towards the line, so nothing spills into another pixel row.
            if (y > lowerTop && above < 1)
                y = lowerTop + FT_Pos(std::floor((y - lowerTop) * above));
            else if (y < 0 && ease > 0)
                y = -FT_Pos(std::floor(room * std::tanh(ease * -y / depth) / std::tanh(ease)));
        }
    }

    // room * tanh(ease * t / depth) / tanh(ease) leaves the baseline at the
    // outline's own slope and meets `room` at `depth`: ease solves
    // tanh(ease) / ease = room / depth.
    void PressBelow(double naturalDepth, double givenRoom) {
        if (naturalDepth <= 0 || givenRoom >= naturalDepth) return;
        depth = naturalDepth;
        room = std::max(0.0, givenRoom);
        const double share = room / depth;
        if (share <= 0) {
            ease = 64;  // nothing below: everything lands on the baseline
            return;
        }
        double low = 1e-6, high = 1.0 / share + 1;
        for (int step = 0; step < 60; ++step) {
            const double mid = (low + high) / 2;
            (std::tanh(mid) / mid > share ? low : high) = mid;
        }
        ease = (low + high) / 2;
    }
};

// The top of the lower case (the flat top of x, or of a letter like it) as
// loading with `loadFlags` gives it; 0 when the face has none of them.
FT_Pos LowerCaseTop(FT_Face face, FT_Int32 loadFlags) {
    for (char c : {'x', 'z', 'v', 'w', 'u'}) {
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(static_cast<unsigned char>(c)));
        if (index == 0 || FT_Load_Glyph(face, index, loadFlags) != 0) continue;
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0)
            continue;
        FT_BBox outline;
        FT_Outline_Get_CBox(&face->glyph->outline, &outline);
        if (outline.yMax > 0) return outline.yMax;
    }
    return 0;
}

// Sizes a face so its lower case is `fit.lowerCase` of `size` in whole
// screen pixel rows, then works out the press that brings the printable ASCII
// box within `fit.largestBox`. False when the face has no lower case to go by.
bool SetSizeByLowerCase(FT_Face face, int size, ScreenScale scale, const FontFit& fit,
                        const GlyphBox& box, VerticalPress& press) {
    const FT_Pos lowerUnits = LowerCaseTop(face, FT_LOAD_NO_SCALE);
    if (lowerUnits <= 0 || box.Empty() || face->units_per_EM == 0) return false;
    const int limit =
        fit.largestBox > 0 ? std::max(1, int(LargestBoxPixels(fit, scale.down))) : 1 << 20;
    // Each pass asks for one row less of lower case, until the rest of the
    // glyphs can be pressed into the limit without losing their shapes.
    for (int rows = std::max(1, int(std::lround(fit.lowerCase * size * scale.down))); rows >= 1;
         --rows) {
        double em = double(rows) * face->units_per_EM / double(lowerUnits);
        em = std::clamp(em, 1.0 / 64, 4.0 * size * scale.down);
        // Hinting may round the lower case up a row: small steps down until it fits.
        FT_Pos lowerTop = 0;
        for (int attempt = 0; attempt < 24; ++attempt) {
            if (!RequestEm(face, em, scale.Stretch())) return false;
            lowerTop = LowerCaseTop(face, Hinting(scale));
            if ((lowerTop + 63) / 64 <= rows) break;
            em = std::max(1.0 / 64, std::min(em * 0.98, em - 1.0 / 64));
        }
        const GlyphBox hinted = AsciiOutlineBox(face, Hinting(scale));
        if (hinted.Empty() || lowerTop <= 0) return false;
        press = VerticalPress{};
        press.lowerTop = lowerTop;
        const FT_Pos lowerRowTop = (lowerTop + 63) / 64 * 64;
        const int naturalRows = int(((hinted.top + 63) >> 6) - (hinted.bottom >> 6));
        if (naturalRows <= limit) return true;
        const double up = double(std::max<FT_Pos>(0, hinted.top - lowerTop));
        const double down = double(std::max<FT_Pos>(0, -hinted.bottom));
        const int room = limit - int(lowerRowTop / 64);
        if (up + down <= 0 || room < 0) continue;
        // Shapes need at least a quarter of what they had above and below.
        if (room * 64.0 < 0.25 * (up + down) && rows > 1) continue;
        // Shared as the face shares them; an even split gives the odd row to
        // the descenders, since a one-row tail is what tells p from n, while
        // capitals keep their own shapes. But capitals, and the dot of an i,
        // need two rows to stand clear of the lower case (on one the dot sits
        // on its stem): with three rows or more, two go above.
        int upRows = int(std::ceil(room * up / (up + down) - 0.5));
        if (up > 0 && room >= 3) upRows = std::max(upRows, 2);
        if (down <= 0) upRows = room;
        const int downRows = room - upRows;
        if (up > 0) press.above = std::min(1.0, double(lowerRowTop + upRows * 64 - lowerTop) / up);
        press.PressBelow(down, downRows * 64.0);
        return true;
    }
    return false;
}

// Faces made only of bitmaps, and faces without ASCII outlines, have no glyph
// box to size by: bitmaps keep their nominal size, outlines fall back to the
// whole cell (ascender to descender).
bool SetSize(FT_Face face, int size, ScreenScale scale, const FontFit& fit, const GlyphBox& box,
             VerticalPress& press) {
    press = VerticalPress{};
    if (!FT_IS_SCALABLE(face)) return FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) == 0;
    if (box.Empty() || face->units_per_EM == 0) {
        FT_Size_RequestRec request{};
        request.type = FT_SIZE_REQUEST_TYPE_CELL;
        request.height = std::max<FT_Long>(64, std::lround(size * scale.down * 64));
        request.width = std::max<FT_Long>(64, std::lround(size * scale.across * 64));
        return FT_Request_Size(face, &request) == 0;
    }
    if (fit.lowerCase > 0 && SetSizeByLowerCase(face, size, scale, fit, box, press)) return true;
    press = VerticalPress{};
    const double boxPixels = GlyphBoxPixels(size, fit, scale.down);
    // An em of this many pixels gives the glyph box its pixels; a box of a
    // sliver (a broken face) must not make the em enormous.
    double em = boxPixels * face->units_per_EM / double(box.top - box.bottom);
    em = std::clamp(em, 1.0 / 64, 4.0 * size * scale.down);
    // Hinting and whole pixel rows can add a row or two: the em shrinks until
    // the pictures fit the rows their share gives them.
    const int rows = std::max(1, int(std::lround(boxPixels)));
    // Small steps, since a hinted row appears or goes at a jump.
    for (int attempt = 0; attempt < 24; ++attempt) {
        if (!RequestEm(face, em, scale.Stretch())) return false;
        if (PictureBoxRows(face, Hinting(scale)) <= rows) return true;
        em = std::max(1.0 / 64, std::min(em * 0.98, em - 1.0 / 64));
    }
    return true;
}

// Renders every glyph of an open face set to `size` at `scale`; false when
// the face gives nothing usable. When the pictures would not fit the atlas
// budget they are rendered smaller and drawn scaled up. The line's top is the
// top of the tallest printable ASCII picture and its height reaches the
// bottom of the lowest, so text placed by its top or centred on its height
// sits where the layout puts it; accented capitals rise into the gap above
// the line. Every measure is kept in layout units (pixels over `scale`).
bool RenderFace(FT_Face face, FontData& font, int size, ScreenScale scale, const FontFit& fit,
                const GlyphBox& box, VerticalPress press, const std::string& path) {
    const double largest = std::max(scale.down, scale.across);
    const int sideLimit =
        int(std::min<double>(MaxGlyphSide, std::max(64.0, std::ceil(4 * size * largest))));
    FacePlan plan = PlanFace(face, sideLimit, Hinting(scale));
    if (plan.oversized > 0)
        ReportLoadProblem(path, std::to_string(plan.oversized) + " glyphs larger than " +
                                    std::to_string(sideLimit) + " pixels left out");
    // Packing wastes some room, so the pictures may cover half of the atlas.
    font.shrunk = 1;
    for (int step = 0; step < 32 && plan.area * 2 > MaxFontAtlasPixels; ++step) {
        const double shrink = 0.98 * std::sqrt(double(MaxFontAtlasPixels) / double(plan.area * 2));
        scale.down *= shrink;
        scale.across *= shrink;
        font.shrunk *= shrink;
        if (!SetSize(face, size, scale, fit, box, press)) return false;
        plan = PlanFace(face, sideLimit, Hinting(scale));
    }
    if (plan.area * 2 > MaxFontAtlasPixels) return false;
    const double ascender = face->size->metrics.ascender / 64.0;
    const double descender = face->size->metrics.descender / 64.0;
    if (std::ceil(ascender - descender) <= 0) return false;

    std::vector<GlyphBitmap> bitmaps;
    for (int code = 32; code <= 255; ++code) {
        Glyph& glyph = font.glyphs[size_t(code)];
        glyph.advance = plan.advance[size_t(code)] / scale.across;
        FT_UInt index = plan.index[size_t(code)];
        if (index == 0 || FT_Load_Glyph(face, index, Hinting(scale)) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) press.Apply(slot->outline);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.width == 0 || bitmap.rows == 0) continue;
        // The outline's box told the size; a picture larger than that is not used.
        if (bitmap.width > unsigned(sideLimit) || bitmap.rows > unsigned(sideLimit)) continue;
        GlyphBitmap out;
        out.code = code;
        out.width = static_cast<int>(bitmap.width);
        out.height = static_cast<int>(bitmap.rows);
        out.coverage.resize(size_t(out.width) * out.height);
        for (int y = 0; y < out.height; ++y) {
            const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
            for (int x = 0; x < out.width; ++x) {
                uint8_t value = 0;
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                    value = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
                } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    value = static_cast<uint8_t>(
                        bitmap.num_grays > 1 ? row[x] * 255 / (bitmap.num_grays - 1) : row[x]);
                }
                out.coverage[size_t(y) * out.width + x] = value;
            }
        }
        // In pixels, and from the baseline, until the line is known.
        glyph.left = slot->bitmap_left;
        glyph.top = -slot->bitmap_top;
        glyph.width = out.width;
        glyph.height = out.height;
        bitmaps.push_back(std::move(out));
    }
    double top = -std::round(ascender), bottom = -std::round(descender);  // no ASCII picture
    bool any = false;
    for (int code = 33; code < 127; ++code) {
        const Glyph& glyph = font.glyphs[size_t(code)];
        if (glyph.width <= 0) continue;
        top = any ? std::min(top, glyph.top) : glyph.top;
        bottom = any ? std::max(bottom, glyph.top + glyph.height) : glyph.top + glyph.height;
        any = true;
    }
    top = std::floor(top);
    // A whole number of layout units that holds every row of the line.
    font.height = static_cast<int>(std::ceil((bottom - top) / scale.down - 1e-6));
    if (font.height <= 0) return false;
    for (Glyph& glyph : font.glyphs) {
        glyph.top = (glyph.top - top) / scale.down;
        glyph.left /= scale.across;
        glyph.width /= scale.across;
        glyph.height /= scale.down;
    }
    font.pixelsX = scale.across;
    font.pixelsY = scale.down;
    return PackGlyphs(font, bitmaps);
}

}  // namespace

bool PackGlyphs(FontData& font, const std::vector<GlyphBitmap>& bitmaps) {
    int64_t area = 0;
    int widest = 1;
    for (const GlyphBitmap& b : bitmaps) {
        area += int64_t(b.width + 2) * (b.height + 2);
        widest = std::max(widest, b.width + 2);
    }
    int width = 64;
    while (width < MaxPixmapSide && (int64_t(width) * width < area * 2 || width < widest))
        width *= 2;
    // Shelves: left to right, a new row when the next glyph does not fit.
    int x = 0, y = 0, rowHeight = 0;
    std::vector<std::pair<int, int>> places;
    for (const GlyphBitmap& b : bitmaps) {
        if (x + b.width + 2 > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        places.emplace_back(x + 1, y + 1);
        x += b.width + 2;
        rowHeight = std::max(rowHeight, b.height + 2);
    }
    int height = std::max(y + rowHeight, 1);
    if (height > MaxPixmapSide || int64_t(width) * height > 2 * MaxFontAtlasPixels) return false;
    font.atlasWidth = width;
    font.atlasHeight = height;
    try {
        font.atlas.assign(size_t(width) * height, 0x00FFFFFFu);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const GlyphBitmap& b = bitmaps[i];
        auto [px, py] = places[i];
        for (int gy = 0; gy < b.height; ++gy)
            for (int gx = 0; gx < b.width; ++gx)
                font.atlas[size_t(py + gy) * width + px + gx] =
                    uint32_t(b.coverage[size_t(gy) * b.width + gx]) << 24 | 0x00FFFFFFu;
        Glyph& glyph = font.glyphs[size_t(b.code & 0xFF)];
        glyph.drawn = true;
        glyph.u0 = float(px) / float(width);
        glyph.v0 = float(py) / float(height);
        glyph.u1 = float(px + b.width) / float(width);
        glyph.v1 = float(py + b.height) / float(height);
    }
    return true;
}

bool RenderSource(const FontSource& source, ScreenScale scale, FontData& font) {
    FT_Library library = Library();
    FT_Face face = nullptr;
    if (!library || FT_New_Memory_Face(library, source.bytes.data(), FT_Long(source.bytes.size()),
                                       0, &face) != 0)
        return false;
    bool ok = FT_IS_SCALABLE(face) || face->num_fixed_sizes > 0;
    if (ok && FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
        ok = FT_Set_Charmap(face, face->charmaps[0]) == 0;
    // Bitmap faces have one size: their pictures are drawn scaled.
    if (!FT_IS_SCALABLE(face)) scale = ScreenScale{};
    const GlyphBox box = ok ? AsciiOutlineBox(face, FT_LOAD_NO_SCALE) : GlyphBox{};
    VerticalPress press;
    if (ok) ok = SetSize(face, source.size, scale, source.fit, box, press);
    // Text squeezed narrower than its face is a label fitted into a box, not
    // lines set closer than their glyphs: what rises above its lower case
    // keeps its height, where pressed a t kept one pixel of stem above its
    // bar (read as a 1).
    if (scale.Stretch() < SqueezedStretch) press.above = 1;
    if (ok) ok = RenderFace(face, font, source.size, scale, source.fit, box, press, source.path);
    FT_Done_Face(face);
    return ok;
}

Font LoadFontFile(const std::string& path, int size, int, FontFit fit) {
    // The style argument picks smoothing on other systems; glyphs here are always smoothed.
    if (size <= 0 || size >= 1000 || path.empty()) return nullptr;
    if (!Library()) return nullptr;
    // Read whole first: a regular file only (never waiting on a FIFO), within
    // its budget; FreeType then reads from memory.
    std::string why;
    std::FILE* file = OpenRegularFile(path, &why);
    if (!file) {
        // A missing file is the caller's to mention, as for pictures and sounds.
        if (why != "no such file") ReportLoadProblem(path, why);
        return nullptr;
    }
    auto source = std::make_shared<FontSource>();
    source->path = path;
    source->size = size;
    source->fit = fit;
    std::vector<uint8_t>& bytes = source->bytes;
    uint8_t piece[65536];
    size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof piece, file)) > 0 &&
           int64_t(bytes.size()) <= MaxFontFileBytes)
        bytes.insert(bytes.end(), piece, piece + got);
    const bool readWhole = !std::ferror(file);
    std::fclose(file);
    if (int64_t(bytes.size()) > MaxFontFileBytes) {
        ReportLoadProblem(path, "more than " + std::to_string(MaxFontFileBytes >> 20) +
                                    " MiB, more than a font file may have");
        return nullptr;
    }
    FT_Face face = nullptr;
    if (!readWhole ||
        FT_New_Memory_Face(Library(), bytes.data(), FT_Long(bytes.size()), 0, &face) != 0) {
        ReportLoadProblem(path, readWhole ? "not a font FreeType can read" : "a read error");
        return nullptr;
    }
    const bool scalable = FT_IS_SCALABLE(face);
    FT_Done_Face(face);
    // Rendered for the window's own pixels, so text drawn unscaled lands one
    // picture pixel on one screen pixel.
    auto font = std::make_shared<FontData>();
    if (!RenderSource(*source, WindowScale(), *font)) {
        ReportLoadProblem(path, "its glyphs could not be rendered at size " + std::to_string(size));
        return nullptr;
    }
    if (scalable) font->source = std::move(source);
    FontTexture(*font);
    return font;
}

}  // namespace platform
