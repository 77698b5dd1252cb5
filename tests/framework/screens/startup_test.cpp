// SPDX-License-Identifier: Zlib
// Start-up pieces that whole runs cannot pin down: the loading screen's
// minimum time, the log, the credits and the title texts.
#include "framework/screens/startup.h"

#include <gtest/gtest.h>

#include "framework/base/game_hooks.h"
#include "framework/base/game_identity.h"
#include "framework/base/paths.h"
#include "framework/base/shell_state.h"
#include "game/game_hooks.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "platform/temp_folder.h"

namespace {

TEST(LoadingScreen, StaysUpTwoAndAHalfSecondsFromTheStartOfGraphicsSetup) {
    struct Case {
        uint32_t start;
        int loadingMillis;
        int32_t expectedWaitEnd;  // relative to t0
    } cases[] = {
        {100000, 0, 2500},        {100000, 900, 2500},
        {100000, 2500, 2500},      // loading took the whole time: no wait
        {100000, 4000, 4000},      // loading took longer: no wait either
        {0xFFFFFF00u, 100, 2500},  // the 32-bit clock wraps during the wait
    };
    for (const Case& c : cases) {
        platform::headless::Options options;
        options.startMillis = c.start;
        auto& backend = platform::headless::Install(options);
        int32_t t0 = platform::ClockMillis();
        backend.Sleep(c.loadingMillis);
        WaitOutLoadingScreen(t0);
        int32_t waited = static_cast<int32_t>(static_cast<uint32_t>(platform::ClockMillis()) -
                                              static_cast<uint32_t>(t0));
        EXPECT_EQ(waited, c.expectedWaitEnd) << c.start << " " << c.loadingMillis;
        EXPECT_EQ(backend.FramesPresented(), 0);
    }
}

// A program that is killed, hangs or crashes leaves the lines it logged.
TEST(Log, EachLineReachesTheFileAsItIsWritten) {
    platform::headless::Install();
    TempFolder folder;
    ASSERT_TRUE(OpenLog(folder.File("Debug.txt")));
    WriteLog("Loading");
    EXPECT_EQ(folder.Read("Debug.txt"), "Loading\r\n");
    const std::string bytes("\tTab, Latin-1 \xe9\xff and a long tail " + std::string(5000, 'x'));
    WriteLog(bytes);
    EXPECT_EQ(folder.Read("Debug.txt"), "Loading\r\n" + bytes + "\r\n");
    CloseLog();
    EXPECT_EQ(folder.Read("Debug.txt"), "Loading\r\n" + bytes + "\r\n");
}

TEST(TitleTexts, WindowTitleAndGameFolder) {
    EXPECT_EQ(WindowTitleText(), "#243 : Tumbleroo in a Quimbo Costume");
    EXPECT_EQ(GameFolderName(), "243/");
}

// The credits as the program fills them, with the game installed.
class Credits : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks = GameHookTable{};
        InstallGameHooks();
    }
};

TEST_F(Credits, NineteenLinesInOrder) {
    FillCredits();
    EXPECT_EQ(Base.Shell.CreditCount, 20);
    EXPECT_EQ(Base.Shell.Credits[1], "A Game by Delvik");
    EXPECT_EQ(Base.Shell.Credits[6], "using Delvik's Framework");
    EXPECT_EQ(Base.Shell.Credits[19], "No Harm Intended");
    // Each font line: the font, its author, its licence, in as few words as
    // the panel's width takes.
    const std::pair<int, std::string> licences[] = {
        {9, ", Apache 2.0"}, {10, ", OFL 1.1"}, {11, ", OFL 1.1"}};
    for (const auto& [i, licence] : licences) {
        const std::string& line = Base.Shell.Credits[i];
        ASSERT_GT(line.size(), licence.size()) << i;
        EXPECT_EQ(line.substr(line.size() - licence.size()), licence) << i;
        const size_t author = line.find(", ");
        EXPECT_LT(author, line.size() - licence.size()) << line;
    }
    EXPECT_EQ(Base.Shell.Credits[20], "");
}

TEST_F(Credits, TheGamesOwnLinesComeFromItsHooks) {
    GameHooks.Credits = GameCreditLines{"sites", "tool", "body", "display", "headline", "owners"};
    FillCredits();
    const std::pair<int, const char*> lines[] = {{2, "sites"},    {5, "tool"},      {9, "body"},
                                                 {10, "display"}, {11, "headline"}, {18, "owners"}};
    for (const auto& [entry, text] : lines) EXPECT_EQ(Base.Shell.Credits[entry], text) << entry;
    EXPECT_EQ(Base.Shell.CreditCount, 20);
}

TEST_F(Credits, EveryFixedLineInItsPlace) {
    FillCredits();
    const std::pair<int, const char*> fixed[] = {
        {1, "A Game by Delvik"},
        {3, ""},
        {4, "Game"},
        {6, "using Delvik's Framework"},
        {7, ""},
        {8, "Graphics"},
        {12, "All other graphics by Delvik"},
        {13, ""},
        {14, "Sound"},
        {15, "Title Music by Delvik"},
        {16, "Sound Effects by Delvik"},
        {17, ""},
        {19, "No Harm Intended"},
    };
    for (const auto& [entry, text] : fixed) EXPECT_EQ(Base.Shell.Credits[entry], text) << entry;
    // The implementer's own lines are there and not empty; line 2 names two sites.
    for (int entry : {2, 5, 18}) EXPECT_FALSE(Base.Shell.Credits[entry].empty()) << entry;
    EXPECT_NE(Base.Shell.Credits[2].find(" | "), std::string::npos);
    EXPECT_EQ(Base.Shell.Credits[0], "");
}

}  // namespace
