// SPDX-License-Identifier: Zlib
// The OpenGL renderer (3.3 core, or ES 3.0 in the browser): every GL call of the program lives behind this
// class. Quads are batched and drawn when the texture or blend mode changes,
// the batch fills, or the picture is needed. Plain quads (drawn with a 1x1
// white texture: rectangles and lines) join any batch of the same blend mode,
// so a panel between two texts does not break it; opaque ones in alpha mode
// start an unblended batch when no alpha batch is open. Each batch is streamed into
// one ring of vertex memory, made once; each submitted frame leaves a fence, so
// a lap that comes back to memory still being read waits for that frame alone
// (normally long done) and the driver never has to make a fresh store.
#pragma once

#include <SDL2/SDL_video.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"

namespace platform::desktop {

// The window and GL context a renderer draws with; textures keep a weak
// reference to know whether their context still exists.
struct GlContextRecord {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    uint64_t serial = 0;  // counts contexts made in this process, from 1
};

class GlRenderer {
public:
    // Needs the window's GL context current. False (with a message on stderr)
    // when the shaders do not build; the renderer is then unusable.
    bool Init(SDL_Window* window, SDL_GLContext context);
    // Frees the GL objects; the context must still be current.
    void Shutdown();
    bool Ready() const { return program_ != 0; }

    // The size of the window's drawable in pixels; sets the viewport.
    void SetDrawableSize(int width, int height);
    void SetVirtualSize(int width, int height);

    TextureRef CreateTexture(int width, int height, const uint32_t* argb, bool filtered,
                             bool mipmapped);
    void UpdateTexture(Texture& texture, int x, int y, int width, int height, const uint32_t* argb);
    void Clear(uint8_t r, uint8_t g, uint8_t b);
    void DrawQuad(Texture* texture, BlendMode blend, const Vertex corners[4]);
    void CopyToTexture(Texture& texture, int dstX, int dstY, int x, int y, int width, int height);
    bool ReadPixels(int x, int y, int width, int height, uint32_t* argb);
    // Draws whatever is batched.
    void Flush();
    // Draws whatever is batched and puts the frame where the window shows it
    // (a copy where frames are drawn off screen, nothing otherwise).
    void ShowFrame();
    // Draws whatever is batched and hands all drawing so far to the driver, so
    // that it rasterises while the program waits for the next frame.
    void Submit();

    // How many draw calls were issued since start (for tests of the batching).
    int64_t DrawCalls() const { return drawCalls_; }

    // Makes this renderer's context current when another one is; false without one.
    bool MakeCurrent();

private:
    bool Owns(const Texture& texture) const;
    void ApplyBlend(BlendMode blend);
    void UpdateProjection();

    // Where in the ring a batch of `bytes` goes: after the last one, or at the
    // start when it does not fit before the end. First waits, if it must,
    // until no draw still to be done reads that range.
    long ClaimRing(long bytes);
    // Waits for `fence` (a GLsync) and deletes it; false when the driver
    // reported an error or it did not signal in two seconds.
    static bool WaitAndDelete(void* fence);
    void DropOldestFence();  // there must be one
    void DeleteFences();
    void Upload(long offset, const void* data, long bytes);
    // Points the vertex attributes at a batch starting `offset` bytes into the ring.
    void PointVertexFormatAt(long offset);
    // (Re)makes the off-screen frame at the drawable size and draws into it.
    void MakeSurface();

    static constexpr int QuadCapacity = 16384;
    // Four full batches.
    static constexpr long RingBytes = long(QuadCapacity) * 4 * long(sizeof(Vertex)) * 4;

    std::shared_ptr<GlContextRecord> context_;
    // The programs, by what a batch holds: textured quads (plain ones among
    // them or not), plain quads alone; and the mask mode's, which discards
    // fragments under one half alpha.
    enum { MixedProgram, PlainProgram, MaskProgram, ProgramCount };
    unsigned programs_[ProgramCount] = {};
    int scaleLocations_[ProgramCount] = {-1, -1, -1};
    unsigned program_ = 0;  // the mixed one; 0 until the renderer is ready
    unsigned usedProgram_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned copyFramebuffer_ = 0;
    // Where frames are drawn when they are drawn off screen (0: the window).
    unsigned surfaceFramebuffer_ = 0;
    unsigned surfaceColour_ = 0;
    TextureRef white_;

    std::vector<Vertex> batch_;  // sized once, QuadCapacity * 4
    int quads_ = 0;
    long ringOffset_ = 0;  // where the next batch goes in the vertex ring
    // Positions in the ring counted over all its laps: the bytes of the laps
    // before this one, and the end of the range whose draws are known done.
    int64_t lapStart_ = 0;
    int64_t donePosition_ = 0;
    // A fence per submitted frame not yet known done, oldest first, with the
    // ring position when it was set: it signals once all before it is drawn.
    struct FrameFence {
        void* sync;  // GLsync
        int64_t position;
    };
    std::deque<FrameFence> frameFences_;
    unsigned batchTexture_ = 0;
    bool batchTextured_ = false;  // a quad of the batch samples batchTexture_
    BlendMode batchBlend_ = SolidBlend;
    int appliedBlend_ = -1;  // the BlendMode the GL state was last set for; -1: not set yet
    unsigned boundTexture_ = 0;

    int drawableWidth_ = 1, drawableHeight_ = 1;
    int virtualWidth_ = 1, virtualHeight_ = 1;
    int64_t drawCalls_ = 0;
};

}  // namespace platform::desktop
