// SPDX-License-Identifier: Zlib
// The 2D layer every screen draws through: display, drawing state, images,
// image fonts, pixmaps and the pointer. All coordinates are virtual-screen
// coordinates with (0, 0) at the top left unless a function says otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct ImageData;
struct FontData;
struct PixmapData;
struct GraphicsDriver;

// Handles. Null is nullptr; every draw call given nullptr does nothing.
using Image = std::shared_ptr<ImageData>;
using Font = std::shared_ptr<FontData>;
using Pixmap = std::shared_ptr<PixmapData>;
using GraphicsBackEnd = std::shared_ptr<GraphicsDriver>;

// Image flags (bits).
constexpr int MaskedImage = 1;     // pixels equal to the mask colour (black) become transparent
constexpr int FilteredImage = 2;   // linear sampling when scaled; otherwise nearest
constexpr int MipmappedImage = 4;  // linear mipmap sampling (with FilteredImage)
constexpr int DynamicImage = 8;    // may be written by GrabImageFrame
constexpr int DefaultImageFlags = -1;  // the layer's default: masked and filtered
constexpr int SmoothMaskedImage = MaskedImage | FilteredImage;  // the art's usual flags

// Blend modes: what SetBlend takes, CurrentBlend gives back and the back
// ends draw with. The only blend vocabulary: every other numbering maps
// onto these.
enum BlendMode : int {
    MaskBlend = 1,   // no blending; pixels with alpha below one half are skipped
    SolidBlend = 2,  // no blending (the default)
    AlphaBlend = 3,  // src * alpha + dst * (1 - alpha)
    LightBlend = 4,  // src * alpha + dst
    ShadeBlend = 5,  // src * dst
};
// One past the highest mode: a table indexed by mode has this many entries.
constexpr int BlendModeLimit = ShadeBlend + 1;
// The mode a stored mode draws with: itself, or solid for a value that is no
// mode (one cast from a number read elsewhere).
constexpr BlendMode DrawnBlend(int mode) {
    return mode >= MaskBlend && mode <= ShadeBlend ? static_cast<BlendMode>(mode) : SolidBlend;
}

// ---- Back ends and the display -------------------------------------------

// Driver objects for SelectGraphicsBackEnd. The DirectX ones are Null here.
GraphicsBackEnd OpenGLBackEnd();
GraphicsBackEnd DirectX9BackEnd();
GraphicsBackEnd DirectX7BackEnd();
// Chooses the driver for the next OpenDisplay; a Null driver makes that OpenDisplay fail.
void SelectGraphicsBackEnd(const GraphicsBackEnd& driver, int defaultFlags);

// Opens a window (depth 0) or switches to full screen at that depth. hertz also
// sets the rate of Flip(-1)'s frame timer. Resets the drawing state to its
// defaults and the virtual screen to the real size. False when the mode cannot be set.
bool OpenDisplay(int width, int height, int depth, int hertz, int flags);
// Why the last OpenDisplay failed, in the system's words ("" when unknown).
std::string DisplayFailure();
void CloseDisplay();
bool DisplayIsOpen();
// The real size of the open display (0 when none is open).
int DisplayWidth();
int DisplayHeight();
void SetWindowTitle(const std::string& title);
// The picture the desktop shows for the program's window in its task bar and
// window switcher, for this window and every one opened later. Null, an empty
// pixmap or one over MaxWindowIconSide a side changes nothing.
void SetWindowIcon(const Pixmap& icon);
constexpr int MaxWindowIconSide = 512;

int DisplayModeCount();
// Fills the four outputs with mode `index` (0-based); zeros when out of range.
void DisplayModeAt(int index, int& width, int& height, int& depth, int& hertz);
// 0 in an argument matches any value.
bool DisplayModeExists(int width, int height, int depth, int hertz);

// Presents the back buffer: 1 waits for the vertical blank, 0 does not, -1 paces
// to the rate given to OpenDisplay with the software frame timer.
void Flip(int sync);
// Hands what has been drawn so far to the graphics driver without presenting,
// so that it draws while the program waits; drawing may go on afterwards.
void SubmitDrawing();
void Cls();
void SetClsColor(int r, int g, int b);
// All drawing and the pointer position are in a width x height screen scaled to the window.
void SetVirtualScreen(int width, int height);
int VirtualScreenWidth();
int VirtualScreenHeight();

// ---- Pointer ---------------------------------------------------------------

void ShowPointer();
void HidePointer();
void MovePointer(int x, int y);  // virtual coordinates
double PointerX();               // virtual coordinates
double PointerY();

// ---- Drawing state ---------------------------------------------------------

void SetColor(int r, int g, int b);
void CurrentColor(int& r, int& g, int& b);
void SetAlpha(double alpha);
double CurrentAlpha();
void SetBlend(BlendMode mode);  // a repeated request changes nothing; unknown values act as solid
BlendMode CurrentBlend();
void SetAngle(double degrees);
double CurrentAngle();
void SetScaleXY(double sx, double sy);
void CurrentScale(double& sx, double& sy);
void SelectFont(const Font& font);  // Null selects the built-in default font

// ---- Drawing ---------------------------------------------------------------

// Filled rectangle with its top-left corner at (x, y); rotation and scale apply.
void DrawRect(double x, double y, double width, double height);
void DrawLine(double x1, double y1, double x2, double y2, bool drawLastPixel = true);
// Places the image's handle on (x, y), rotated and scaled about it. Allocates nothing.
void DrawImageFrame(const Image& image, double x, double y, int frame = 0);
// Text with the current font, top-left at (x, y), transformed like an image.
void DrawString(const std::string& text, double x, double y);
int StringWidth(const std::string& text);
// The width the text takes as drawn at the current scale, in virtual pixels:
// upright text is drawn from pictures rendered for its size on the screen,
// whose advances differ a little from StringWidth's scaled.
double DrawnStringWidth(const std::string& text);
int FontHeight();
// The line's height as drawn at the current scale, in virtual pixels (see
// DrawnStringWidth).
double DrawnFontHeight();

// ---- Images ----------------------------------------------------------------

Image LoadImageFile(const std::string& path, int flags = DefaultImageFlags);
// Cuts the picture into cellWidth x cellHeight cells, left to right then top to
// bottom, and keeps cellCount of them starting at firstCell.
Image LoadImageStrip(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                     int cellCount, int flags = DefaultImageFlags);
// The same from a pixmap already in memory (the asset generator and tests use it).
Image ImageStripFromPixmap(const Pixmap& pixmap, int cellWidth, int cellHeight, int firstCell,
                           int cellCount, int flags = DefaultImageFlags);
Image CreateImageBuffer(int width, int height, int frameCount = 1, int flags = DefaultImageFlags);
// Copies the back buffer's real pixels at (x, y), one to one, into the frame
// (the size of the image's frames; what lies outside the back buffer is black).
void GrabImageFrame(const Image& image, int x, int y, int frame = 0);
void SetImageOrigin(const Image& image, double x, double y);
void CentreNewHandles(bool on);
int ImageFrameWidth(const Image& image);
int ImageFrameHeight(const Image& image);
int ImageFrameCount(const Image& image);
// Pixel-exact: true when an opaque pixel of one frame covers one of the other,
// each image placed with its handle at the given position (no rotation or scale).
bool ImageFramesOverlap(const Image& image1, double x1, double y1, int frame1,
                        const Image& image2, double x2, double y2, int frame2);

// ---- Fonts -----------------------------------------------------------------

// How a pixel size maps onto a face's glyphs: the printable ASCII pictures,
// from the top of the tallest to the bottom of the lowest, fill `share` of the
// size, and no more than `largestBox` pixels where a layout sets its lines
// `largestBox` + 1 apart (0: no such limit). Fonts are rendered for the
// window's own pixels: there the limit keeps a whole clear screen pixel
// between such lines. A box over the limit shrinks the whole
// glyphs, unless `lowerCase` is given: then the lower case is that share of
// the size (in whole pixel rows) and keeps its height, while what rises above
// it and what hangs below the baseline are pressed until the box fits, as
// faces cut for small sizes do; the lower case gives way only where the
// pressing would leave less than a quarter of those parts.
struct FontFit {
    double share = 0.75;
    double largestBox = 0;
    double lowerCase = 0;
};

// Renders a TrueType file at a pixel size (1-999) into one glyph atlas; Null on failure.
Font LoadFontFile(const std::string& path, int size, int style = 4, FontFit fit = {});

// ---- Pixmaps ---------------------------------------------------------------

Pixmap CreatePixmap(int width, int height);  // transparent black
// PNG; Null when missing, corrupt, over 16384 a side or over 16.7 million pixels.
Pixmap LoadPixmapFile(const std::string& path);
// The top-left width x height pixels of a PNG (less when it is smaller), decoding
// no further rows than those (0 for all of a side). Interlaced files are decoded
// whole, so they must keep within the pixel budget.
Pixmap LoadPixmapRegion(const std::string& path, int width, int height);
int PixmapWidth(const Pixmap& pixmap);
int PixmapHeight(const Pixmap& pixmap);
uint32_t ReadPixel(const Pixmap& pixmap, int x, int y);  // 0xAARRGGBB; 0 outside
void WritePixel(const Pixmap& pixmap, int x, int y, uint32_t argb);  // ignored outside
// Copies a rectangle of the back buffer in real (window) pixels.
Pixmap GrabPixmap(int x, int y, int width, int height);
// compression 0-9 as zlib counts it.
bool SavePixmapAsPng(const Pixmap& pixmap, const std::string& path, int compression);

}  // namespace platform
