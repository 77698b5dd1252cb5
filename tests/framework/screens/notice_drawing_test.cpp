// SPDX-License-Identifier: Zlib
// Drawing the notices: stacking from the bottom left, the highlight of the
// first 59 frames, and removal after the 180th drawing.
#include "framework/screens/notice_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/screens/recording_backend.h"
#include "framework/services/common_resources.h"
#include "framework/services/graphics_mode.h"
#include "platform/graphics.h"

namespace {

// Each test starts from a fresh recording back end at 1280 x 960 and default notice, resource and
// graphics state, so notices and fonts left by an earlier test cannot shift positions or counts.
class NoticeDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder_ = &InstallRecorder(1280, 960);
        Base.Notices = NoticeState{};
        Services.Resources = CommonResourceSet{};
        Services.Graphics = GraphicsModeState{};
        // This is set after the graphics state is replaced, because the replacement would
        // overwrite it. The bottom of the notice stack is measured from this height.
        Services.Graphics.VirtualHeight = 960;
    }
    // The backing rectangles of one DrawNotices call, in drawing order: the
    // quads on the white texel (text quads use the font's atlas).
    std::vector<RecordedQuad> DrawFrame() {
        recorder_->quads.clear();
        DrawNotices();
        std::vector<RecordedQuad> rects;
        for (const RecordedQuad& q : recorder_->quads) {
            // The first recorded quad is the lowest notice's backing rectangle, so its texture
            // identifies the white texel. Quads on any other texture are text.
            if (q.texture == recorder_->quads.front().texture) rects.push_back(q);
        }
        return rects;
    }
    RecordingBackend* recorder_ = nullptr;
};

// The lowest notice begins 16 above the bottom, or a line's height above it
// where that is more (the font these tests draw with is 20 pixels high).
float LowestTop(int virtualHeight) {
    // The small font must be selected before FontHeight is read, since the expected positions
    // assume notices are drawn in it. Example: a 20-pixel font on a 960 height gives a top of 940,
    // and a 12-pixel font would still give 944.
    SelectFontEntry(FontRole::Small);
    return float(virtualHeight - std::max(16, platform::FontHeight()));
}

TEST_F(NoticeDrawingTest, NoticesStackUpwardsOldestLowest) {
    AddNotice("first", 1);
    AddNotice("second notice", 1);
    AddNotice("third", 1);
    const std::vector<RecordedQuad> rects = DrawFrame();
    ASSERT_EQ(rects.size(), 3u);
    const float lowest = LowestTop(960);
    // Each newer notice sits 14 above the one before. With the 20-pixel font that is 940, 926 and
    // 912.
    const float expectedTops[] = {lowest, lowest - 14, lowest - 28};
    const char* texts[] = {"first", "second notice", "third"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(rects[i].Top(), expectedTops[i]);
        EXPECT_FLOAT_EQ(rects[i].Left(), 0);
        EXPECT_FLOAT_EQ(rects[i].Right(), static_cast<float>(platform::StringWidth(texts[i])));
        EXPECT_FLOAT_EQ(rects[i].Bottom() - rects[i].Top(),
                        static_cast<float>(platform::FontHeight()));
    }
}

// One notice stays listed through 180 drawings. Drawings 1 to 59 show a yellow rectangle under
// black text, and from the 60th a black one under white. The rectangle's alpha is 70 percent
// (178.5, within 1). After the 180th drawing the notice is gone and a further call draws nothing.
TEST_F(NoticeDrawingTest, LifeOfOneNotice) {
    AddNotice("Saved Screenshot", 1);
    for (int frame = 1; frame <= 180; ++frame) {
        ASSERT_EQ(Base.Notices.NoticeList.size(), 1u) << "frame " << frame;
        recorder_->quads.clear();
        DrawNotices();
        ASSERT_GE(recorder_->quads.size(), 2u);
        const RecordedQuad& rect = recorder_->quads.front();
        const RecordedQuad& text = recorder_->quads.back();
        if (frame < 60) {
            EXPECT_TRUE(rect.Tinted(255, 255, 0)) << "frame " << frame;
            EXPECT_TRUE(text.Tinted(0, 0, 0)) << "frame " << frame;
        } else {
            EXPECT_TRUE(rect.Tinted(0, 0, 0)) << "frame " << frame;
            EXPECT_TRUE(text.Tinted(255, 255, 255)) << "frame " << frame;
        }
        EXPECT_NEAR(rect.corners[0].a, 0.7 * 255, 1) << "frame " << frame;
    }
    EXPECT_TRUE(Base.Notices.NoticeList.empty());
    recorder_->quads.clear();
    DrawNotices();
    EXPECT_TRUE(recorder_->quads.empty());
}

TEST_F(NoticeDrawingTest, OthersMoveDownWhenTheOldestExpires) {
    AddNotice("old", 1);
    // The old notice is drawn on frames 1 to 180 and the new one from frame 101. On frame 180 the
    // old notice still holds the lowest slot and the new one is 14 above it. The new notice's tick
    // then counts its 80 drawings, and on the next frame it drops to the lowest slot.
    for (int frame = 1; frame <= 100; ++frame) DrawNotices();
    AddNotice("new", 1);
    for (int frame = 101; frame < 180; ++frame) DrawNotices();
    std::vector<RecordedQuad> rects = DrawFrame();  // the old notice's 180th frame
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_FLOAT_EQ(rects[1].Top(), LowestTop(960) - 14);
    ASSERT_EQ(Base.Notices.NoticeList.size(), 1u);
    EXPECT_EQ(Base.Notices.NoticeList.front().txt, "new");
    EXPECT_EQ(Base.Notices.NoticeList.front().tick, 80);
    rects = DrawFrame();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_FLOAT_EQ(rects[0].Top(), LowestTop(960));
}

TEST_F(NoticeDrawingTest, WidescreenBottom) {
    Services.Graphics.VirtualHeight = 900;
    AddNotice("wide", 1);
    const std::vector<RecordedQuad> rects = DrawFrame();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_FLOAT_EQ(rects[0].Top(), LowestTop(900));
}

}  // namespace
