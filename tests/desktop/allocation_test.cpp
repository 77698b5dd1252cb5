// SPDX-License-Identifier: Zlib
// Drawing a sprite allocates nothing: the program draws thousands a frame. The
// test binary's operator new counts the allocations made while a flag is up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "desktop/desktop_backend_once.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/graphics.h"

namespace {
struct AllocationCounter {
    bool counting = false;
    long count = 0;
};
AllocationCounter allocations;
}  // namespace

void* operator new(std::size_t size) {
    if (allocations.counting) ++allocations.count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using platform::Vertex;

TEST(Allocation, DrawQuadAllocatesNothingEvenWhenTheBatchFlushes) {
    auto backend = platform::desktop::CreateDisplay();
    ASSERT_TRUE(backend->OpenDisplay(128, 128, 0, 60));
    const uint32_t pixels[2] = {0xFFFFFFFFu, 0xFF000000u};
    auto first = backend->CreateTexture(1, 1, &pixels[0], false, false);
    auto second = backend->CreateTexture(1, 1, &pixels[1], false, false);
    Vertex corners[4] = {{0, 0, 0, 0, 255, 255, 255, 255},
                         {8, 0, 1, 0, 255, 255, 255, 255},
                         {8, 8, 1, 1, 255, 255, 255, 255},
                         {0, 8, 0, 1, 255, 255, 255, 255}};
    // Enough quads to fill the batch several times, with texture and mode changes.
    // The first frame is not counted: the GL driver builds its shader variants
    // (in C++) the first time it meets each state.
    for (int frame = 0; frame < 2; ++frame) {
        backend->Clear(0, 0, 0);
        allocations = {frame == 1, 0};
        for (int i = 0; i < 50000; ++i) {
            backend->DrawQuad(i % 1000 == 0 ? second.get() : first.get(),
                              static_cast<platform::BlendMode>(platform::AlphaBlend + i / 20000),
                              corners);
        }
        backend->Present(false);
        allocations.counting = false;
    }
    EXPECT_EQ(allocations.count, 0);
}

TEST(Allocation, DrawImageFrameThroughThePlatformAllocatesNothing) {
    UseDesktopBackend();
    ASSERT_TRUE(platform::OpenDisplay(128, 128, 0, 60, 0));
    platform::Pixmap pixmap = platform::CreatePixmap(16, 16);
    platform::Image image = platform::ImageStripFromPixmap(pixmap, 16, 16, 0, 1, 0);
    ASSERT_TRUE(image);
    for (int frame = 0; frame < 2; ++frame) {  // the first as above
        platform::Cls();
        platform::SetBlend(platform::AlphaBlend);
        platform::SetScaleXY(2, 2);
        allocations = {frame == 1, 0};
        for (int i = 0; i < 20000; ++i) {
            platform::SetAngle(i % 360);
            platform::DrawImageFrame(image, i % 128, i % 97, 0);
        }
        platform::Flip(0);
        allocations.counting = false;
    }
    EXPECT_EQ(allocations.count, 0);
    platform::CloseDisplay();
}

}  // namespace
