// SPDX-License-Identifier: Zlib
// The headless back end itself: a fresh start on every Install, the event
// script's order, and what it counts.
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "platform/system.h"

using namespace platform;
using headless::ScriptEvent;

namespace {

TEST(HeadlessTest, InstallStartsFromAClosedDisplayAndDefaults) {
    // Install is called a second time after changing the display, the blend, the virtual screen
    // and handle centring, so each of the checks below shows that a reinstall puts that piece of
    // state back to its starting value.
    headless::Install();
    ASSERT_TRUE(OpenDisplay(640, 480, 0, 60, 2));
    SetBlend(LightBlend);
    SetVirtualScreen(1280, 960);
    CentreNewHandles(true);
    // The reference from the first Install is not used after this point; only the backend returned
    // here is checked.
    auto& fresh = headless::Install();
    EXPECT_FALSE(DisplayIsOpen());
    EXPECT_EQ(CurrentBlend(), SolidBlend);
    EXPECT_EQ(VirtualScreenWidth(), 0);
    EXPECT_EQ(fresh.FramesPresented(), 0);
    EXPECT_EQ(fresh.Counts().presents, 0);
    // Images need an open display, and the reinstall closed the one opened above.
    ASSERT_TRUE(OpenDisplay(64, 64, 0, 60, 2));
    Image image = CreateImageBuffer(4, 4);
    EXPECT_EQ(ImageFrameWidth(image), 4);
    // Creating the buffer may add to the counts, so they are cleared first; that way the quad
    // count comes only from the one draw below.
    fresh.ResetCounts();
    DrawImageFrame(image, 10, 10);
    EXPECT_EQ(fresh.Counts().quads, 1);
}

TEST(HeadlessTest, ScriptRunsInFrameOrderAndKeepsSameFrameOrder) {
    auto& backend = headless::Install();
    ASSERT_TRUE(OpenDisplay(64, 64, 0, 60, 2));
    // The events are scheduled out of frame order. The expected "|ab|cde||" traces as follows:
    // frame 0 has nothing, the first Flip brings frame 1's "ab", and the second brings frame 2's
    // "cd" and then "e", in the order they were scheduled.
    backend.TypeText("cd", 2);
    backend.TypeText("ab", 1);
    backend.TypeText("e", 2);
    std::vector<int> seen;
    for (int frame = 0; frame < 4; ++frame) {
        // The inner loop drains the typed-character queue, where 0 means empty.
        for (int c = NextTypedChar(); c != 0; c = NextTypedChar()) seen.push_back(c);
        seen.push_back('|');
        Flip(0);
    }
    EXPECT_EQ(std::string(seen.begin(), seen.end()), "|ab|cde||");
    // An event for a frame already past is applied at the next pump.
    backend.TypeText("z", 0);
    EXPECT_EQ(NextTypedChar(), 'z');
}

TEST(HeadlessTest, FramesCountPresents) {
    auto& backend = headless::Install();
    ASSERT_TRUE(OpenDisplay(64, 64, 0, 60, 2));
    for (int i = 0; i < 5; ++i) Flip(0);
    EXPECT_EQ(backend.FramesPresented(), 5);
    backend.ResetCounts();
    EXPECT_EQ(backend.Counts().presents, 0);
    // The statistics from Counts and the script's frame counter are separate, so ResetCounts
    // leaves FramesPresented alone.
    EXPECT_EQ(backend.FramesPresented(), 5);  // the script's frame count is not a statistic
}

TEST(HeadlessTest, TexturesKeepTheirPixels) {
    auto& backend = headless::Install();
    ASSERT_TRUE(OpenDisplay(64, 64, 0, 60, 2));
    // The pixels are row-major, so texel (1,0) holds 2 and texel (0,1) holds 3. TexelAt takes
    // normalized coordinates: 0.75 falls in column 1 of 2, and u = 1.5 lies outside the texture,
    // which reads as 0.
    const uint32_t pixels[4] = {1, 2, 3, 4};
    TextureRef texture = backend.CreateTexture(2, 2, pixels, true, false);
    auto* own = static_cast<headless::HeadlessTexture*>(texture.get());
    EXPECT_EQ(own->TexelAt(0.75f, 0.25f), 2u);
    EXPECT_EQ(own->TexelAt(0.25f, 0.75f), 3u);
    EXPECT_EQ(own->TexelAt(1.5f, 0.25f), 0u);
    const uint32_t patch = 9;
    // This replaces only the 1x1 region at (1,1), which held 4, so texel (0,0) still reads 1.
    backend.UpdateTexture(*texture, 1, 1, 1, 1, &patch);
    EXPECT_EQ(own->TexelAt(0.75f, 0.75f), 9u);
    EXPECT_EQ(own->TexelAt(0.25f, 0.25f), 1u);
    EXPECT_EQ(backend.CreateTexture(0, 2, nullptr, false, false), nullptr);
}

TEST(HeadlessTest, AudioDevices) {
    auto& backend = headless::Install();
    // Only the headless device's own name opens; any other name fails.
    EXPECT_FALSE(backend.OpenAudio("Some Card"));
    EXPECT_TRUE(backend.OpenAudio("Headless Output"));
    headless::Options options;
    options.audioDevice = false;
    // Without the audio device the list is empty, and no name, not even an empty one, opens.
    auto& silent = headless::Install(options);
    EXPECT_TRUE(silent.AudioDevices().empty());
    EXPECT_FALSE(silent.OpenAudio(""));
}

}  // namespace
