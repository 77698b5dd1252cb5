// SPDX-License-Identifier: Zlib
// Adding notices: the text and kind kept as given, each starting undrawn.
#include "framework/base/notices.h"

#include <gtest/gtest.h>

namespace {

TEST(NoticesTest, AddNoticeKeepsTextAndKind) {
    Base.Notices = NoticeState{};
    AddNotice("Can't set to fullscreen in this resolution.", 1);
    AddNotice("", 7);
    ASSERT_EQ(Base.Notices.NoticeList.size(), 2u);
    EXPECT_EQ(Base.Notices.NoticeList.front().txt, "Can't set to fullscreen in this resolution.");
    EXPECT_EQ(Base.Notices.NoticeList.back().c, 7);
    EXPECT_EQ(Base.Notices.NoticeList.back().tick, 0);
}

}  // namespace
