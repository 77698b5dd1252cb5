// SPDX-License-Identifier: Zlib
// Whole games on the headless back end: the start order, refusing levels that
// cannot be played, the home cell per difficulty, lives and game over, and
// the stored record.
#include "game/play_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/base/game_hooks.h"
#include "framework/base/notices.h"
#include "framework/base/scoped_path_roots.h"
#include "framework/base/shell_state.h"
#include "framework/screens/end_frame.h"
#include "framework/services/badges.h"
#include "framework/services/score_store.h"
#include "game/game_badges.h"
#include "game/game_counters.h"
#include "game/level.h"
#include "game_test_world.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "platform/temp_folder.h"

namespace {

// A scratch data tree with its game folder, where the game reads its level
// and writes scores.dat.
class GameFolder {
public:
    // The subfolder is created as soon as the fixture is built, so it already exists when SetUp
    // runs and when any test writes into the tree; WriteLevel still makes the level's own parent
    // folders itself.
    GameFolder() { std::filesystem::create_directories(temp_.File("243")); }

private:
    // temp_ is declared before roots_, so it is built first and roots_ can take its path;
    // destruction runs in reverse, so the roots are restored before the scratch folder goes away.
    TempFolder temp_;
    ScopedPathRoots roots_{temp_.Path()};
};

// The path is resolved against whatever roots are in place at the call, so it must be called while
// a GameFolder is alive; WriteLevel's default argument is evaluated afresh at each call for the
// same reason.
std::string LevelPath() {
    return GameDataFile("levels/001.png");
}

std::string ScoresPath() {
    return PlayerGameFile("scores.dat");
}

// Both colours have the top byte set; the floor test in FloorsPicture writes only these two
// values.
constexpr uint32_t White = 0xFFFFFFFFu;
constexpr uint32_t Black = 0xFF000000u;

// Floors of white pixels on rows 8, 16, 24 and 31 with a few gaps.
platform::Pixmap FloorsPicture() {
    const platform::Pixmap p = platform::CreatePixmap(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // A pixel is floor on the four rows and wherever x % 16 is not 5, so each floor row
            // has gaps at x = 5, 21, 37 and 53 and is solid elsewhere across the 64 columns.
            const bool floor = (y == 8 || y == 16 || y == 24 || y == 31) && x % 16 != 5;
            platform::WritePixel(p, x, y, floor ? White : Black);
        }
    return p;
}

void WriteLevel(const platform::Pixmap& picture, const std::string& path = LevelPath()) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // An ASSERT inside a void helper returns only from WriteLevel, so a failed save does not stop
    // the calling test by itself; the test's next StartGame then fails on the missing or stale
    // level.
    ASSERT_TRUE(platform::SavePixmapAsPng(picture, path, 6));
}

class PlayGameTest : public ::testing::Test {
protected:
    // The game context, notices, score store and badge hook are globals shared by every test, so
    // each is reset here to keep one test's game from leaking into the next; the badge hook is set
    // before the badge tables are filled.
    void SetUp() override {
        OpenHeadlessScreen();
        Game = GameContext{};
        Base.Notices.NoticeList.clear();
        ResetScoreStore();
        GameHooks.DefineBadges = DefineGameBadges;
        FillBadgeTables();
    }
    // As a member, the folder is constructed before SetUp runs, so the scratch roots are already
    // in place for everything SetUp and the test do.
    GameFolder folder;
};

TEST_F(PlayGameTest, StartPlacesEverything) {
    WriteLevel(FloorsPicture());
    auto g = EmptyWorld();
    ASSERT_TRUE(StartGame(*g, MediumDifficulty, LevelPath()));
    EXPECT_TRUE(HomeCellFits(*g, g->HomeCell.x, g->HomeCell.y));
    // The player starts in the cell just right of home, horizontally centred: a home at x 3 gives
    // (3 + 1) * 64 + 32 = 288.
    EXPECT_EQ(g->player.px, (g->HomeCell.x + 1) * 64 + 32);
    EXPECT_EQ(g->player.py, g->HomeCell.y * 64);
    EXPECT_EQ(g->player.facing, 0);
    // The camera starts centred on the player, half a view to the left of and above him.
    EXPECT_FLOAT_EQ(g->camera.x, g->player.px - g->viewWidth / 2);
    EXPECT_FLOAT_EQ(g->camera.targetY, g->player.py - g->viewHeight / 2);
    EXPECT_EQ(g->stars.size(), 50u);
    EXPECT_EQ(g->lives, 3);
    EXPECT_EQ(g->invulnerable, 120);
    EXPECT_EQ(g->maxGhosts, 4);
    EXPECT_EQ(g->ghostKinds, 2);
    EXPECT_EQ(g->CostumeTime, 0);
    EXPECT_EQ(g->GameScore, 0);
}

TEST_F(PlayGameTest, DifficultyLimits) {
    const int ghosts[] = {2, 4, 8};
    const int kinds[] = {1, 2, 3};
    for (Difficulty d : {EasyDifficulty, MediumDifficulty, HardDifficulty}) {
        // The tables are indexed by the difficulty value itself, which assumes Easy, Medium and
        // Hard are 0, 1 and 2 in that order.
        EXPECT_EQ(StartingMaxGhosts(d), ghosts[d]);
        EXPECT_EQ(StartingGhostKinds(d), kinds[d]);
    }
}

TEST_F(PlayGameTest, SameLevelAndDifficultyGiveTheSameHome) {
    WriteLevel(FloorsPicture());
    for (Difficulty difficulty : {EasyDifficulty, MediumDifficulty, HardDifficulty}) {
        auto first = EmptyWorld();
        ASSERT_TRUE(StartGame(*first, difficulty, LevelPath()));
        // The random state is sampled after the first start and compared after the second; the
        // home must match while the state differs, so the home does not depend on the clock-based
        // seed.
        const int32_t afterFirst = platform::RandomState();
        platform::SleepMillis(777);  // a different clock seeds the rest of the game
        auto second = EmptyWorld();
        ASSERT_TRUE(StartGame(*second, difficulty, LevelPath()));
        EXPECT_EQ(first->HomeCell.x, second->HomeCell.x) << difficulty;
        EXPECT_EQ(first->HomeCell.y, second->HomeCell.y) << difficulty;
        EXPECT_NE(afterFirst, platform::RandomState());
    }
}

TEST_F(PlayGameTest, RefusesLevelsThatCannotBePlayed) {
    auto g = EmptyWorld();
    // Nothing has been written into the fresh folder yet, so this is the missing-file case.
    EXPECT_FALSE(StartGame(*g, EasyDifficulty, LevelPath()));  // missing

    // Only half the width of FloorsPicture, which is the smallest picture these tests show being
    // accepted.
    WriteLevel(platform::CreatePixmap(32, 32));
    EXPECT_FALSE(StartGame(*g, EasyDifficulty, LevelPath()));  // too small

    // The right size, but nothing is drawn on it, so StartGame finds no cell that fits the home.
    const platform::Pixmap empty = platform::CreatePixmap(64, 32);
    WriteLevel(empty);
    EXPECT_FALSE(StartGame(*g, EasyDifficulty, LevelPath()));  // no place for home

    // Overwrites the PNG at the same path with text, so the last refusal comes from decoding
    // rather than from a missing file.
    std::ofstream(LevelPath()) << "not a picture";
    EXPECT_FALSE(StartGame(*g, EasyDifficulty, LevelPath()));
}

TEST_F(PlayGameTest, PlayGameWithoutALevelLeavesANoticeAndReturns) {
    Base.Shell.ShellState = GameRunning;
    // The count of presented frames is taken first so the test can show that PlayGame returned
    // before drawing anything.
    const int framesBefore =
        dynamic_cast<platform::headless::HeadlessBackend&>(platform::CurrentInput())
            .FramesPresented();
    PlayGame();
    ASSERT_EQ(Base.Notices.NoticeList.size(), 1u);
    // The notice must name the level path so the player can see which file is missing.
    EXPECT_NE(Base.Notices.NoticeList.front().txt.find("levels/001.png"), std::string::npos);
    EXPECT_TRUE(Services.ScoreStore.ScoreList.empty());
    EXPECT_FALSE(std::filesystem::exists(ScoresPath()));
    EXPECT_EQ(dynamic_cast<platform::headless::HeadlessBackend&>(platform::CurrentInput())
                  .FramesPresented(),
              framesBefore);
}

TEST_F(PlayGameTest, ThreeHitsAreSurvivedAndTheFourthEndsTheGame) {
    InstallSolidSpriteSheet();
    WriteLevel(FloorsPicture());
    auto g = EmptyWorld();
    ASSERT_TRUE(StartGame(*g, EasyDifficulty, LevelPath()));
    // With the ghost cap at zero no other ghost spawns, so every hit counted below comes from this
    // one ghost.
    g->maxGhosts = 0;  // only the ghost placed here
    // A ghost stunned for ever, right on the player: it hurts whenever the
    // player is not invulnerable.
    Creature ghost;
    ghost.t = CreatureGhost;
    ghost.x = g->player.px;
    ghost.y = g->player.py;
    // 1 << 30 frames of stun cannot run out within the 3000-frame cap, so the ghost stays harmless
    // to the player's jumps yet keeps hurting.
    ghost.stuck = 1 << 30;
    g->creatures.push_back(ghost);

    std::vector<int> hitFrames;
    int lives = g->lives;
    int frame = 0;
    // The frame cap keeps a broken game from hanging the test run.
    while (g->endFlag == EndPlaying && frame < 3000) {
        PlayFrame(*g);
        ++frame;
        if (g->lives != lives) {
            EXPECT_EQ(g->lives, lives - 1);
            lives = g->lives;
            hitFrames.push_back(frame);
            // While any life remains the game-over countdown must not have started.
            if (lives >= 0) {
                EXPECT_EQ(g->gameOverTimer, 0);
            }
        }
    }
    ASSERT_EQ(hitFrames.size(), 4u);
    EXPECT_EQ(g->lives, -1);
    EXPECT_EQ(hitFrames[0], 120);  // invulnerable for the first 120 frames
    // After each hit the player is invulnerable for 240 frames, so the hits land on frames 120,
    // 360, 600 and 840.
    EXPECT_EQ(hitFrames[1] - hitFrames[0], 240);
    EXPECT_EQ(hitFrames[3] - hitFrames[2], 240);
    EXPECT_EQ(g->endFlag, EndGameOver);
    // The display runs from the frame of the fourth hit: 180 frames.
    EXPECT_EQ(frame - hitFrames[3] + 1, 180);
    EXPECT_EQ(g->invulnerable, 999);
}

// Scans the whole world grid, so a block placed anywhere is counted.
int SpecialBlocks(const GameState& g) {
    int n = 0;
    for (int y = 0; y < WorldCellsY; ++y)
        for (int x = 0; x < WorldCellsX; ++x) n += CellAt(g, x, y) == CellSpecial;
    return n;
}

TEST_F(PlayGameTest, NoSpecialBlockIsPlacedDuringTheCostume) {
    WriteLevel(FloorsPicture());
    auto g = EmptyWorld();
    ASSERT_TRUE(StartGame(*g, EasyDifficulty, LevelPath()));
    g->maxGhosts = 0;
    // The costume was collected in the previous frame: the placement step
    // still sees no costume, then the costume starts.
    g->costumeCollected = 1;
    PlayFrame(*g);
    // The costume has already ticked once in its first frame; 1019 is the value seen after that
    // frame.
    EXPECT_EQ(g->CostumeTime, 1019);
    EXPECT_EQ(SpecialBlocks(*g), 1);

    // That block is bumped away while the costume runs: no new one.
    for (int y = 0; y < WorldCellsY; ++y)
        for (int x = 0; x < WorldCellsX; ++x)
            if (CellAt(*g, x, y) == CellSpecial) SetCell(*g, x, y, CellEmpty);
    // Thirty frames of costume with the only block removed: the placement step must stay idle the
    // whole time.
    for (int i = 0; i < 30; ++i) PlayFrame(*g);
    EXPECT_EQ(g->CostumeTime, 1019 - 30);
    EXPECT_EQ(SpecialBlocks(*g), 0);

    // Setting the timer to 1 skips to the last costume frame instead of playing about a thousand
    // frames.
    g->CostumeTime = 1;
    PlayFrame(*g);  // the costume ends in this frame, after the placement step
    EXPECT_EQ(g->CostumeTime, 0);
    EXPECT_EQ(SpecialBlocks(*g), 0);
    PlayFrame(*g);
    EXPECT_EQ(SpecialBlocks(*g), 1);
    for (int i = 0; i < 10; ++i) PlayFrame(*g);
    EXPECT_EQ(SpecialBlocks(*g), 1);  // only ever one
}

TEST_F(PlayGameTest, JumpingIntoTheSpecialBlockReleasesTheCostume) {
    InstallSolidSpriteSheet();
    WriteLevel(FloorsPicture());
    auto g = EmptyWorld();
    ASSERT_TRUE(StartGame(*g, EasyDifficulty, LevelPath()));
    g->maxGhosts = 0;
    // Twelve Zavadoruz waiting far away: no more spawn, none joins.
    for (int i = 0; i < 12; ++i) {
        Creature c;
        c.t = CreatureWaiting;
        // The wrap modulo 64 columns and 32 rows keeps these cells inside the world whatever the
        // home is, at least 20 columns away from it.
        c.x = ((g->HomeCell.x + 20 + i) % 64) * 64 + 32;
        c.y = ((g->HomeCell.y + 10) % 32) * 64;
        g->creatures.push_back(c);
    }
    // The block sits above the player's starting column (home x + 1), so a straight jump reaches
    // it.
    const int bx = g->HomeCell.x + 1;
    const int by = g->HomeCell.y - 2;
    SetCell(*g, bx, by, CellSpecial);

    auto& backend = dynamic_cast<platform::headless::HeadlessBackend&>(platform::CurrentInput());
    platform::headless::ScriptEvent jump;
    jump.kind = platform::headless::ScriptEvent::KeyDown;
    jump.code = 90;  // the first button of player 1
    // Scheduled for the current frame, so the button is down from the first PlayFrame and the
    // player jumps at once.
    jump.frame = backend.FramesPresented();
    backend.Schedule(jump);

    int frames = 0;
    while (g->CostumeTime == 0 && frames < 200) {
        PlayFrame(*g);
        ++frames;
    }
    // The held key is released so it cannot carry over into later tests, which share the headless
    // backend.
    platform::ClearKeys();
    EXPECT_LT(frames, 200);
    EXPECT_EQ(CellAt(*g, bx, by), CellEmpty);
    EXPECT_EQ(g->GameCounters[SpecialBlocksFound], 1);
    // Two separate 100-point awards add up here: one for bumping the block and one for the costume
    // it releases.
    EXPECT_EQ(g->GameScore, 100 + 100);  // the block, then the costume
    EXPECT_EQ(g->CostumeTime, 1019);
    EXPECT_TRUE(g->pickups.empty());
    EXPECT_EQ(g->CoinFlag[CellIndex(0, 0)], 1);
}

TEST_F(PlayGameTest, RecordOfAQuitGame) {
    auto g = EmptyWorld();
    // The score is larger than a 32-bit int can hold, so the record must carry it whole.
    g->GameScore = 12345678901LL;
    g->GameBadges = 0b101;
    g->GameCounters[ZavadoruzRescued] = 7;
    g->GameCounters[CoinsCollected] = 3;
    g->difficulty = HardDifficulty;
    // Quit is set only for QuitCode; the end of the test shows that a game-over game records Quit
    // 0.
    g->endFlag = QuitCode;
    Scores quit = MakeScoreRecord(*g, "Ann");
    EXPECT_EQ(quit.Quit, 1);
    EXPECT_EQ(quit.Score, 12345678901LL);
    EXPECT_EQ(quit.Badges, 0b101);
    EXPECT_EQ(quit.Name, "Ann");
    EXPECT_EQ(quit.Best[ZavadoruzRescued], 7);
    EXPECT_EQ(quit.Best[CoinsCollected], 3);
    EXPECT_EQ(quit.GameMode, HardDifficulty);
    EXPECT_EQ(quit.Level, 0);
    EXPECT_EQ(quit.GameFlags, 0);
    g->endFlag = EndGameOver;
    EXPECT_EQ(MakeScoreRecord(*g, "Ann").Quit, 0);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A full disk: the save fails, the old file stays whole, the game stays in the
// list and the player is told.
TEST_F(PlayGameTest, RecordGameOnAFullDiskKeepsTheOldFileAndTellsThePlayer) {
    // Without a per-process size limit the full disk cannot be simulated, so the test is skipped
    // rather than failed.
    if (!FileSizeLimit::Works) GTEST_SKIP() << "no file size limit for a process here";
    Scores earlier;
    earlier.Name = "Earlier";
    earlier.Score = 10;
    AddScore(earlier);
    ASSERT_TRUE(SaveScores());
    const std::string before = ReadBytes("scores.dat");
    auto g = EmptyWorld();
    g->GameScore = 777;
    auto& backend = dynamic_cast<platform::headless::HeadlessBackend&>(platform::CurrentInput());
    // Return is scheduled a few frames ahead so the name entry inside RecordGame ends instead of
    // waiting for input.
    backend.PressKey(platform::KeyReturn, backend.FramesPresented() + 3, 2);
    {
        // The limit lasts only for this block, so the file is read back below without it.
        FileSizeLimit full(16);
        RecordGame(*g);
    }
    EXPECT_EQ(ReadBytes("scores.dat"), before);
    // The new game stays in the list in memory next to the earlier one, even though the save
    // failed.
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 2u);
    ASSERT_FALSE(Base.Notices.NoticeList.empty());
    EXPECT_EQ(Base.Notices.NoticeList.back().txt, "Could not save the scores");
}

TEST_F(PlayGameTest, RecordGameStoresAndSavesTheResult) {
    auto g = EmptyWorld();
    g->GameScore = 4321;
    g->endFlag = QuitCode;
    auto& backend = dynamic_cast<platform::headless::HeadlessBackend&>(platform::CurrentInput());
    // Confirm the name entry a few frames in.
    backend.PressKey(platform::KeyReturn, backend.FramesPresented() + 3, 2);
    Base.Shell.ShellState = GameRunning;
    RecordGame(*g);
    EXPECT_EQ(Base.Shell.ShellState, NoGameRunning);
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
    EXPECT_EQ(Services.ScoreStore.ScoreList.front().Score, 4321);
    EXPECT_EQ(Services.ScoreStore.ScoreList.front().Quit, 1);
    ASSERT_TRUE(std::filesystem::exists(ScoresPath()));
    // Clearing the store and reading the file back shows that the record reached the disk, not
    // just the list.
    ResetScoreStore();
    ASSERT_TRUE(ReadScoreFile(ScoresPath()));
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
    EXPECT_EQ(Services.ScoreStore.ScoreList.front().Score, 4321);
    EXPECT_EQ(Services.ScoreStore.ScoreList.front().Quit, 1);
}

TEST_F(PlayGameTest, QuittingFromThePauseMenuStoresQuit) {
    WriteLevel(FloorsPicture());
    auto& backend = dynamic_cast<platform::headless::HeadlessBackend&>(platform::CurrentInput());
    // Thirty frames in gives the game time to start before Escape arrives; every later key is
    // timed from this frame.
    const int f = backend.FramesPresented() + 30;
    backend.PressKey(platform::KeyEscape, f, 1);      // Escape opens the pause menu
    backend.PressKey(platform::KeyUp, f + 5, 2);      // up from "Continue" selects "Quit"
    backend.PressKey(platform::KeySpace, f + 10, 2);  // Space confirms
    backend.TypeText("Zed", f + 30);  // the name entry
    backend.PressKey(platform::KeyReturn, f + 40, 2);
    Base.Shell.ShellState = GameRunning;
    Base.Shell.CurrentGameMode = MediumDifficulty;
    PlayGame();

    EXPECT_EQ(Base.Shell.ShellState, NoGameRunning);
    EXPECT_GE(backend.FramesPresented(), f + 40);
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
    EXPECT_EQ(Services.ScoreStore.ScoreList.front().Quit, 1);
    EXPECT_EQ(Services.ScoreStore.ScoreList.front().Name, "Zed");
    EXPECT_EQ(Services.ScoreStore.ScoreList.front().GameMode, MediumDifficulty);
    ResetScoreStore();
    ASSERT_TRUE(ReadScoreFile(ScoresPath()));
    ASSERT_EQ(Services.ScoreStore.ScoreList.size(), 1u);
    EXPECT_EQ(Services.ScoreStore.ScoreList.front().Quit, 1);
    EXPECT_EQ(Services.ScoreStore.ScoreList.front().Name, "Zed");
    // The shell's game mode is a global, so it is put back for the tests that follow.
    Base.Shell.CurrentGameMode = EasyDifficulty;
}

// The last frame of the game-over display ends the loop; after its own
// end-of-frame step the frame is presented once more and then a picture with
// "Game Over" drawn again, so two play frames put four pictures on screen.
TEST_F(PlayGameTest, LoopEndsWithOneMoreGameOverPicture) {
    auto& backend = dynamic_cast<platform::headless::HeadlessBackend&>(platform::CurrentInput());
    auto g = EmptyWorld();
    g->maxGhosts = 0;
    g->lives = -1;
    // One frame short of the display's length, so the very next play frame ends the game-over
    // display.
    g->gameOverTimer = GameOverFrames - 1;
    const int before = backend.FramesPresented();
    RunPlayLoop(*g);
    EXPECT_EQ(g->endFlag, EndGameOver);
    EXPECT_EQ(g->gameOverTimer, GameOverFrames + 1);
    EXPECT_EQ(backend.FramesPresented() - before, 4);
}

TEST_F(PlayGameTest, AddScorePopupAddsToTheScoreAndThePopupList) {
    Screens.ScorePopups.clear();
    auto g = EmptyWorld();
    AddScorePopup(*g, 40, 100, 200, 255, 255, 0);
    AddScorePopup(*g, 65, 100, 175, 255, 255, 0);
    // Each popup adds its value to the game's score: 40 + 65 = 105.
    EXPECT_EQ(g->GameScore, 105);
    ASSERT_EQ(Screens.ScorePopups.size(), 2u);
    EXPECT_EQ(Screens.ScorePopups.back().n, 65);
    EXPECT_DOUBLE_EQ(Screens.ScorePopups.back().y, 175);
    // A new popup starts with 120 in t.
    EXPECT_EQ(Screens.ScorePopups.back().t, 120);
}

}  // namespace
