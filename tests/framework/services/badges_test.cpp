// SPDX-License-Identifier: Zlib
// Badges: the bit helpers, awarding with notice and jingle, and what a short
// counter table or a bad badge number does.
#include "framework/services/badges.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "framework/base/game_hooks.h"
#include "framework/base/notices.h"
#include "framework/services/awarded_badges.h"
#include "framework/services/common_resources.h"
#include "framework/services/sound_effects.h"
#include "game/game_badges.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace {

using badgetest::Awarded;

using Counters = std::array<int32_t, 31>;

// Indexes into the counter table given to CheckBadges; Rescued at 4 lies past the end of a
// three-entry table.
constexpr int Coins = 1, Blocks = 3, Rescued = 4;

class BadgesTest : public ::testing::Test {
protected:
    // Each test starts from the game's badge table, no notices, a fresh sound table and a jingle
    // of 4410 zero samples, so an award has a sound to play.
    void SetUp() override {
        platform::headless::Install();
        platform::SelectAudioBackEnd("OpenAL");
        GameHooks.DefineBadges = DefineGameBadges;
        FillBadgeTables();
        Base.Notices = NoticeState{};
        Services.Audio = SoundTable{};
        auto jingle = std::make_shared<platform::SoundData>();
        jingle->samples.assign(4410, 0);
        Services.Resources.BadgeSound = jingle;
    }
    // Drops the jingle so a later test does not inherit it.
    void TearDown() override { Services.Resources = CommonResourceSet{}; }
};

TEST_F(BadgesTest, BitHelpers) {
    // Bit numbers run from 1 at the lowest bit: 17 is binary 10001, so bits 1 and 5 are set and
    // bit 2 is not.
    EXPECT_EQ(GetBit(17, 1), 1);
    EXPECT_EQ(GetBit(17, 2), 0);
    EXPECT_EQ(GetBit(17, 5), 1);
    // Bit 32 is the sign bit, so -1 has it; numbers 0 and 33 lie outside 1 to 32 and read as 0.
    EXPECT_EQ(GetBit(-1, 32), 1);
    EXPECT_EQ(GetBit(-1, 0), 0);
    EXPECT_EQ(GetBit(-1, 33), 0);
    EXPECT_EQ(SetBit(0, 1, 1), 1);
    // Bit 14 is 1 << 13, which is 8192.
    EXPECT_EQ(SetBit(0, 14, 1), 8192);
    EXPECT_EQ(SetBit(17, 5, 0), 1);
    // Setting a bit that is already on leaves 16 unchanged.
    EXPECT_EQ(SetBit(16, 5, 1), 16);
    // Bits 30 and 31 are cleared whatever else happens.
    EXPECT_EQ(SetBit(-1, 1, 1), (1 << 30) - 1);
    // Clearing bit 3 takes 4 off the same masked result.
    EXPECT_EQ(SetBit(-1, 3, 0), (1 << 30) - 1 - 4);
    // Naming bit 31 in the call still sets it, giving 1 << 30.
    EXPECT_EQ(SetBit(0, 31, 1), 1 << 30);
    EXPECT_EQ(SetBit(0, 32, 0), 0);
}

// Coins and Blocks both reach 50, so one call awards two badges, and their notices are queued in
// that order.
TEST_F(BadgesTest, SameFrameBadgesEachGetNoticeAndJingle) {
    Counters counters{};
    counters[Coins] = 50;
    counters[Blocks] = 50;
    int32_t badges = 0;
    const int cursorBefore = Services.Audio.EffectCursor;
    CheckBadges(counters, badges);
    ASSERT_EQ(Base.Notices.NoticeList.size(), 2u);
    EXPECT_EQ(Base.Notices.NoticeList.front().txt, "50 Coins : Released 50 Coins");
    EXPECT_EQ(Base.Notices.NoticeList.back().txt, "Worthless : Hit 50 blocks");
    // A fresh notice starts with c at 1 and tick at 0.
    EXPECT_EQ(Base.Notices.NoticeList.front().c, 1);
    EXPECT_EQ(Base.Notices.NoticeList.front().tick, 0);
    // Each jingle moves the effect cursor one step, so two awards move it by two, and the channel
    // now under the cursor is playing.
    EXPECT_EQ(Services.Audio.EffectCursor, cursorBefore + 2);
    EXPECT_TRUE(platform::ChannelIsPlaying(Services.Audio.Channels[Services.Audio.EffectCursor]));

    // Already earned: nothing more in later frames.
    CheckBadges(counters, badges);
    EXPECT_EQ(Base.Notices.NoticeList.size(), 2u);
    EXPECT_EQ(Services.Audio.EffectCursor, cursorBefore + 2);
}

TEST_F(BadgesTest, EachGameEarnsItsOwnBadges) {
    Counters counters{};
    // 30 rescued is enough for badge 1.
    counters[Rescued] = 30;
    int32_t firstGame = 0;
    CheckBadges(counters, firstGame);
    int32_t secondGame = 0;  // a new game starts with no badges
    // Awarded compares the bits before and after, so only bit 1 is newly set for the second game.
    EXPECT_EQ(Awarded(counters, secondGame), std::vector<int>{1});
    // Both games end with the same bits, so nothing from the first call carries into the second.
    EXPECT_EQ(firstGame, secondGame);
}

TEST_F(BadgesTest, ShortCounterTablesAndBadNumbersAreSafe) {
    // Only indexes 0 to 2 exist; Coins at 1 and index 2 both hold 500.
    const std::array<int32_t, 3> shortCounters{0, 500, 500};
    int32_t badges = 0;
    CheckBadges(shortCounters, badges);
    // Only badges whose counters lie inside the table are set: 5, 6 and 9 to 12.
    EXPECT_EQ(badges, SetBit(SetBit(0, 5, 1), 6, 1) | SetBit(0, 9, 1) | SetBit(0, 10, 1) |
                          SetBit(0, 11, 1) | SetBit(0, 12, 1));
    // Numbers 0 and 99 are outside 1 to 32; these calls only have to return, and nothing is
    // checked after them.
    AwardBadge(0, badges);
    AwardBadge(99, badges);
    // Badge 15 needs a counter past the end of the short table and reports false.
    EXPECT_FALSE(BadgeConditionMet(15, shortCounters));
}

TEST_F(BadgesTest, MissingJingleStillGivesTheNotice) {
    // Without a jingle the award still sets bit 3, which is 4, and queues its notice.
    Services.Resources.BadgeSound = nullptr;
    int32_t badges = 0;
    AwardBadge(3, badges);
    EXPECT_EQ(badges, 4);
    ASSERT_EQ(Base.Notices.NoticeList.size(), 1u);
    EXPECT_EQ(Base.Notices.NoticeList.front().txt, "100 Zavadoruz : Rescued 100 Zavadoruz");
}

}  // namespace
