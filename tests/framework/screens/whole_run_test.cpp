// SPDX-License-Identifier: Zlib
// Whole runs of the program on the headless back end, from start-up to the
// closing screen, in a scratch copy of the run-time tree. Each run happens in
// a child process (the closing screen ends the process); the files it leaves
// are compared byte for byte with the expected ones.
//
// After a deliberate change of the logged or written output, run the tests
// with ZANTHRO_UPDATE_EXPECTED=1 to rewrite tests/fixtures/expected/, then
// read the differences before committing them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/base/game_hooks.h"
#include "framework/base/paths.h"
#include "framework/screens/built_tree.h"
#include "framework/screens/closing_screen.h"
#include "framework/screens/input_script.h"
#include "framework/screens/shell_test_support.h"
#include "framework/screens/startup.h"
#include "framework/screens/title_screen.h"
#include "game/game_hooks.h"
#include "platform/file_safety.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"

namespace {

namespace fs = std::filesystem;
using platform::headless::ScriptEvent;

using platform::KeyDown;
using platform::KeyEscape;
using platform::KeyF11;
using platform::KeyF4;
using platform::KeyLeftAlt;
using platform::KeyReturn;
using platform::KeyRight;
using platform::KeySpace;
using platform::KeyUp;
using platform::KeyZ;
using shelltest::Hold;
using shelltest::Join;
using shelltest::Press;
using shelltest::Script;
using shelltest::Type;

class WholeRun : public ::testing::Test {
protected:
    void SetUp() override {
        files = shelltest::CopyBuiltTree(fs::path(ZANTHRO_BINARY_DIR) / "Files", temp.Path());
        ASSERT_FALSE(files.empty()) << "build the runtime_tree target first";
    }

    // The roots the program chooses when it lies in `programFolder`; the
    // user's data folder is in the scratch folder too.
    PathRoots RootsBeside(const std::string& programFolder) {
        PathFacts facts;
        facts.ProgramFolder = programFolder;
        facts.XdgDataHome = (fs::path(temp.Path()) / "xdg").string();
        facts.Home = (fs::path(temp.Path()) / "home").string();
        facts.CanWrite = platform::FolderWritable;
        return ChoosePathRoots(facts);
    }

    // Runs the program with the scripted events; returns the exit status.
    int Run(const std::vector<ScriptEvent>& script, std::string root = "",
            bool catchSignals = false, const platform::headless::Options& options = {}) {
        if (root.empty()) root = temp.Path();
        return shelltest::RunInChild([&] {
            // As the program does in main: a signal becomes a close request.
            if (catchSignals) platform::CatchCloseSignals();
            SetPathRoots(RootsBeside(root));
            auto& backend = platform::headless::Install(options);
            for (const ScriptEvent& event : script) backend.Schedule(event);
            ClosingHooks.EndProcess = [](int code) { _exit(code); };
            // Other tests of this program may have replaced the game; the whole run
            // plays the real one, installed as the program installs it.
            GameHooks = GameHookTable{};
            InstallGameHooks();
            RunProgram();
        });
    }

    // Compares Debug.txt, Setup.ini and scores.dat with tests/fixtures/expected/<name>/.
    void ExpectFiles(const std::string& name) {
        const fs::path expected = fs::path(ZANTHRO_FIXTURES) / "expected" / name;
        const std::pair<std::string, fs::path> outputs[] = {
            {"Debug.txt", files / "Debug.txt"},
            {"Setup.ini", files / "Setup.ini"},
            {"scores.dat", files / "243/scores.dat"},
        };
        const char* update = std::getenv("ZANTHRO_UPDATE_EXPECTED");
        for (const auto& [file, written] : outputs) {
            ASSERT_TRUE(fs::exists(written)) << file;
            if (update && std::string(update) == "1") {
                fs::create_directories(expected);
                fs::copy_file(written, expected / file, fs::copy_options::overwrite_existing);
            }
            EXPECT_EQ(shelltest::FileBytes(written.string()),
                      shelltest::FileBytes((expected / file).string()))
                << name << "/" << file;
        }
    }

    // The replays kept in the player's game folder.
    int ReplayCount() {
        int count = 0;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(files / "243/replays", ignored))
            count += entry.path().extension() == ".rpl";
        return count;
    }

    std::vector<std::string> LogLines() {
        return shelltest::FileLines((files / "Debug.txt").string());
    }

    TempFolder temp;
    fs::path files;
};

const std::vector<std::string> ClosingLines = {"Closing Up", "", "Bye!", "", "Play again, soon!!"};

// The "|"-separated fields of a line of scores.dat.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        size_t bar = line.find('|', start);
        fields.push_back(line.substr(start, bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

std::vector<std::string> Tail(const std::vector<std::string>& lines, size_t n) {
    return std::vector<std::string>(lines.end() - std::min(n, lines.size()), lines.end());
}

TEST_F(WholeRun, WithoutSetupFile) {
    EXPECT_EQ(Run(Hold(KeyEscape, 400)), 0);
    ExpectFiles("no_setup");
    std::vector<std::string> log = LogLines();
    EXPECT_EQ(Tail(log, 5), ClosingLines);
    auto loaded = std::find(log.begin(), log.end(), "\tSetup Loaded");
    ASSERT_NE(loaded, log.end());
    std::vector<std::string> after(loaded + 1, loaded + 5);
    std::vector<std::string> expectedAfter = {"", "", "Grabbing Previous Scores", ""};
    EXPECT_EQ(after, expectedAfter);
}

TEST_F(WholeRun, LogOfAnEarlierRunIsEmptiedFirst) {
    std::ofstream(files / "Debug.txt", std::ios::binary) << std::string(20000, 'x') << "\r\n";
    EXPECT_EQ(Run(Hold(KeyEscape, 400)), 0);
    ExpectFiles("no_setup");
}

TEST_F(WholeRun, WithGivenSetupFile) {
    fs::copy_file(fs::path(ZANTHRO_FIXTURES) / "expected/given_setup/Setup.in.ini",
                  files / "Setup.ini");
    EXPECT_EQ(Run(Hold(KeyEscape, 400)), 0);
    ExpectFiles("given_setup");
}

// Escape at `frame` pauses, Down ten frames later picks "Quit", Space ten
// frames after that confirms it.
void QuitFromThePauseMenu(Script& script, int frame) {
    Press(script, KeyEscape, frame, 1);
    Press(script, KeyDown, frame + 10, 1);
    Press(script, KeySpace, frame + 20, 1);
}

TEST_F(WholeRun, OneGameQuitFromThePauseMenuThenNameEntry) {
    Script script;
    Press(script, KeyZ, 400, 1);       // start (player 1's first button)
    Press(script, KeyRight, 700, 60);  // run right for a while
    QuitFromThePauseMenu(script, 800);
    Type(script, "Ada", 900);
    Press(script, KeyReturn, 910, 1);  // the name is done
    std::vector<ScriptEvent> leave = Hold(KeyEscape, 1000);
    script.insert(script.end(), leave.begin(), leave.end());
    EXPECT_EQ(Run(script), 0);
    ExpectFiles("one_game");
    std::vector<std::string> scores = shelltest::FileLines((files / "243/scores.dat").string());
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_NE(scores[0].find("|Ada|"), std::string::npos) << scores[0];
}

// Hard lets ghosts in quickly; Tumbleroo stands still at home until the fourth
// hit ends the game. On the virtual clock the run is the same every time: the
// name entry opens at about frame 3770.
TEST_F(WholeRun, OneGameToGameOverThenNameEntry) {
    std::vector<ScriptEvent> script = {
        {395, ScriptEvent::KeyDown, KeyUp},  // up from Easy wraps round to Hard
        {397, ScriptEvent::KeyUp, KeyUp},
        {420, ScriptEvent::KeyDown, KeyZ},  // start (player 1's first button)
        {421, ScriptEvent::KeyUp, KeyZ},
        {3900, ScriptEvent::Text, 'B'},
        {3901, ScriptEvent::Text, 'o'},
        {3910, ScriptEvent::KeyDown, KeyReturn},  // the name is done
        {3911, ScriptEvent::KeyUp, KeyReturn},
        {4300, ScriptEvent::KeyDown, KeySpace},  // any key on the closing screen
        {4301, ScriptEvent::KeyUp, KeySpace},
        // Should the game last longer than it ought to, the window's close button
        // (and Enter for the name entry, which ignores the close button) end the
        // run so that the comparison below fails; the child's time limit is the
        // last resort.
        {20000, ScriptEvent::Close, 0},
        {20000, ScriptEvent::KeyDown, KeyReturn},
        {20001, ScriptEvent::KeyUp, KeyReturn},
    };
    std::vector<ScriptEvent> leave = Hold(KeyEscape, 4000);
    script.insert(script.end(), leave.begin(), leave.end());
    EXPECT_EQ(Run(script), 0);
    ExpectFiles("game_over");
    std::vector<std::string> scores = shelltest::FileLines((files / "243/scores.dat").string());
    ASSERT_EQ(scores.size(), 2u);
    std::vector<std::string> fields = Fields(scores[0]);
    ASSERT_EQ(fields.size(), 8u) << scores[0];
    EXPECT_EQ(fields[1], "Bo");
    EXPECT_EQ(fields[5], "2") << "played on Hard";
    EXPECT_EQ(fields[7], "0") << "lost, not quit from the pause menu";
    EXPECT_EQ(Tail(LogLines(), 5), ClosingLines);
}

// Once a game has ended (lost, or quit from the pause menu), every way out of
// the program keeps it, named with what the name entry holds so far (before
// it, the name used last, which the name entry offers for more typing). On the virtual clock the
// Hard game above shows "Game Over" in frames 3587-3766, two more pictures follow (3767, 3768),
// then the 1.5-s pause, and the name entry's first frame is 3769; in the quit game the pause menu's
// last frame is 821 and the name entry's first 825.
TEST_F(WholeRun, AnEndedGameIsKeptWhateverWayTheProgramIsLeft) {
    const std::string counters = "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
    const std::string earlier = "900|Ann|0|65150000000|0|0|0|0";

    const Script hardGame = {{395, ScriptEvent::KeyDown, KeyUp},  // Easy wraps round to Hard
                             {397, ScriptEvent::KeyUp, KeyUp},
                             {420, ScriptEvent::KeyDown, KeyZ},  // start
                             {421, ScriptEvent::KeyUp, KeyZ}};
    Script quitGame;
    Press(quitGame, KeyZ, 400, 1);  // start on Easy
    QuitFromThePauseMenu(quitGame, 800);
    // The right mouse button, held, ends the thank-you page's wait; nothing
    // before it reads that button (the name entry forgets held keys, not buttons).
    auto closeButton = [](int frame) -> Script {
        return {{frame, ScriptEvent::Close, 0}, {frame, ScriptEvent::MouseDown, 2}};
    };
    auto altF4 = [&](int frame) { return Join({Hold(KeyLeftAlt, frame), Hold(KeyF4, frame)}); };
    auto rightButton = [](int frame) -> Script { return {{frame, ScriptEvent::MouseDown, 2}}; };
    auto typeBo = [](int frame) -> Script {
        return {{frame, ScriptEvent::Text, 'B'}, {frame + 1, ScriptEvent::Text, 'o'}};
    };

    struct Case {
        const char* what;
        Script script;
        const char* name;
        const char* gameMode;
        const char* quit;
    };
    const Case cases[] = {
        {"close button during Game Over", Join({hardGame, closeButton(3650)}), "Ann", "2", "0"},
        {"Alt+F4 during Game Over", Join({hardGame, altF4(3700)}), "Ann", "2", "0"},
        {"close button in the pause after Game Over", Join({hardGame, closeButton(3768)}), "Ann",
         "2", "0"},
        {"Alt+F4 at the name entry", Join({hardGame, typeBo(3780), altF4(3800)}), "AnnBo", "2",
         "0"},
        {"close button at the name entry", Join({hardGame, typeBo(3780), closeButton(3800)}),
         "AnnBo", "2", "0"},
        {"close button as the pause menu quits the game", Join({quitGame, closeButton(822)}), "Ann",
         "0", "1"},
        // Read by the end of frame 821, whose pause menu confirms "Quit": that
        // end closed the program before the game had kept its ending. (A close
        // read a frame earlier comes before the "Quit" and keeps nothing.)
        // The right button, held, ends the thank-you page's wait where the
        // name entry has forgotten the held keys; the name typed after the
        // close must not be in the record.
        {"close button in the frame that confirms Quit",
         Join({quitGame, closeButton(821), typeBo(900)}), "Ann", "0", "1"},
        {"Alt+F4 in the frame that confirms Quit",
         Join({quitGame, altF4(821), rightButton(821), typeBo(900)}), "Ann", "0", "1"},
        // Read first by the end of the game's frame the menu returned "Quit"
        // to, which must wait for the game to keep its ending; the name entry
        // then forgot the held keys and the program never closed.
        {"Alt+F4 as the pause menu returns Quit",
         Join({quitGame, altF4(822), rightButton(822), typeBo(900)}), "Ann", "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* leftover : {"Setup.ini", "Debug.txt"}) fs::remove(files / leftover);
        fs::remove_all(files / "243/replays");
        std::ofstream(files / "243/scores.dat", std::ios::binary) << earlier << "\r\n"
                                                                  << counters << "\r\n";
        Script script = c.script;
        // Should the program not close where it ought to, this ends the run so that
        // the checks below fail; the child's time limit is the last resort.
        for (const ScriptEvent& last : Join({closeButton(20000), Hold(13, 20000)})) {
            script.push_back(last);
        }
        EXPECT_EQ(Run(script), 0);
        EXPECT_EQ(Tail(LogLines(), 5), ClosingLines);
        std::vector<std::string> scores = shelltest::FileLines((files / "243/scores.dat").string());
        // Every case is reported, not only the first that fails.
        EXPECT_EQ(scores.size(), 4u) << "the ended game is missing";
        if (scores.size() != 4u) continue;
        EXPECT_EQ(scores[2], earlier);
        std::vector<std::string> fields = Fields(scores[0]);
        ASSERT_EQ(fields.size(), 8u) << scores[0];
        EXPECT_EQ(fields[1], c.name);
        EXPECT_EQ(fields[5], c.gameMode);
        EXPECT_EQ(fields[7], c.quit);
        // Its replay is kept with it.
        EXPECT_EQ(ReplayCount(), 1) << "the ended game's replay is missing";
    }
}

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) close the
// program as Alt+F4 does, on every screen: the ended game and its replay are
// kept and the closing screen's saves done; the thank-you page does not wait.
TEST_F(WholeRun, ASignalIsACloseRequest) {
    const std::string counters = "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
    const std::string earlier = "900|Ann|0|65150000000|0|0|0|0";
    const Script hardGame = {{395, ScriptEvent::KeyDown, KeyUp},  // Easy wraps round to Hard
                             {397, ScriptEvent::KeyUp, KeyUp},
                             {420, ScriptEvent::KeyDown, KeyZ},  // start
                             {421, ScriptEvent::KeyUp, KeyZ}};
    auto signal = [](int frame, int number) -> Script {
        return {{frame, ScriptEvent::Signal, number}};
    };
    auto typeBo = [](int frame) -> Script {
        return {{frame, ScriptEvent::Text, 'B'}, {frame + 1, ScriptEvent::Text, 'o'}};
    };
    struct Case {
        const char* what;
        Script script;
        int games;  // records in scores.dat afterwards
        const char* name;
    };
    const Case cases[] = {
        {"SIGTERM at the name entry", Join({hardGame, typeBo(3780), signal(3800, SIGTERM)}), 2,
         "AnnBo"},
        {"SIGHUP during Game Over", Join({hardGame, signal(3650, SIGHUP)}), 2, "Ann"},
        {"SIGINT on the title screen", signal(450, SIGINT), 1, "Ann"},
        {"SIGTERM during play", Join({hardGame, signal(1000, SIGTERM)}), 1, "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* leftover : {"Setup.ini", "Debug.txt"}) fs::remove(files / leftover);
        fs::remove_all(files / "243/replays");
        std::ofstream(files / "243/scores.dat", std::ios::binary) << earlier << "\r\n"
                                                                  << counters << "\r\n";
        // Should the signal not close the program, this ends the run so that the
        // checks below fail.
        Script script = Join(
            {c.script, {{20000, ScriptEvent::Close, 0}}, Hold(13, 20000), Hold(KeySpace, 20010)});
        EXPECT_EQ(Run(script, "", true), 0);
        std::vector<std::string> log = LogLines();
        EXPECT_EQ(Tail(log, 5), ClosingLines);
        EXPECT_TRUE(fs::exists(files / "Setup.ini"));
        std::vector<std::string> scores = shelltest::FileLines((files / "243/scores.dat").string());
        ASSERT_EQ(scores.size(), size_t(2 * c.games));
        EXPECT_EQ(Fields(scores[0])[1], c.name);
        EXPECT_EQ(ReplayCount(), c.games - 1);
    }
}

// FIFOs (or devices) where the program's files are: a plain open for reading
// waited for ever on each. Now none is waited on or written through: the run
// goes through a game and its name entry to the closing screen.
TEST_F(WholeRun, FifosInThePlayersFilesDoNotHangTheProgram) {
    fs::create_directories(files / "243/replays");
    for (const char* name :
         {"Debug.txt", "Setup.ini", "243/scores.dat", "243/replays/2026-01-01_00-00-00.rpl"})
        ASSERT_EQ(mkfifo((files / name).c_str(), 0600), 0) << name;
    Script script;
    Press(script, KeyZ, 400, 1);  // start
    QuitFromThePauseMenu(script, 800);
    Type(script, "Ada", 900);
    Press(script, KeyReturn, 910, 1);
    script = Join({script, Hold(KeyEscape, 1000)});
    EXPECT_EQ(Run(script), 0);
    // The unreadable scores.dat was moved aside and the game saved in a new one.
    EXPECT_TRUE(fs::is_fifo(files / "243/scores.dat.unreadable"));
    std::vector<std::string> scores = shelltest::FileLines((files / "243/scores.dat").string());
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_NE(scores[0].find("|Ada|"), std::string::npos);
    // The others were left as they are: not read, not replaced.
    EXPECT_TRUE(fs::is_fifo(files / "Debug.txt"));
    EXPECT_TRUE(fs::is_fifo(files / "Setup.ini"));
    EXPECT_TRUE(fs::is_fifo(files / "243/replays/2026-01-01_00-00-00.rpl"));
    EXPECT_EQ(ReplayCount(), 2);  // the FIFO and the game's replay
}

TEST_F(WholeRun, ASecondSignalEndsTheProgramAtOnce) {
    const Script script = {{450, ScriptEvent::Signal, SIGTERM},
                           {450, ScriptEvent::Signal, SIGTERM}};
    // The first is a close request; the second, before it is handled, ends the process.
    EXPECT_EQ(Run(Join({script, Hold(KeyEscape, 20000)}), "", true), 128 + SIGTERM);
}

// Keys tapped faster than a frame (down and up again before the frame reads
// them) still count: Up changes the difficulty, Z starts the game, Escape
// pauses it, Down and Space quit it from the pause menu.
TEST_F(WholeRun, TapsShorterThanAFrameCount) {
    auto tap = [](int key, int frame) -> Script {
        return {{frame, ScriptEvent::KeyDown, key}, {frame, ScriptEvent::KeyUp, key}};
    };
    Script script = Join({tap(KeyUp, 395), tap(KeyZ, 420), tap(KeyEscape, 800), tap(KeyDown, 810),
                          tap(KeySpace, 820)});
    Type(script, "Ty", 900);
    Press(script, KeyReturn, 910, 1);
    script = Join({script,
                   Hold(KeyEscape, 1000),
                   // Should a tap be missed, these end the run so that the checks fail.
                   {{20000, ScriptEvent::Close, 0}, {20000, ScriptEvent::MouseDown, 2}},
                   Hold(KeyReturn, 20000)});
    EXPECT_EQ(Run(script), 0);
    std::vector<std::string> scores = shelltest::FileLines((files / "243/scores.dat").string());
    ASSERT_EQ(scores.size(), 2u) << "no game was played";
    std::vector<std::string> fields = Fields(scores[0]);
    ASSERT_EQ(fields.size(), 8u) << scores[0];
    EXPECT_EQ(fields[5], "2") << "Up tapped on Easy wraps round to Hard";
    EXPECT_EQ(fields[7], "1") << "quit from the pause menu";
    EXPECT_EQ(Tail(LogLines(), 5), ClosingLines);
}

// Without any display the program ends at once with one line saying why, in
// the log as on standard error, and does not claim to be using a window.
TEST_F(WholeRun, NoDisplaySaysWhyInOneLine) {
    platform::headless::Options options;
    options.displayFails = true;
    EXPECT_EQ(Run(Hold(KeyEscape, 400), "", false, options), 1);
    int why = 0;
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find("using an OpenGL window"), std::string::npos) << line;
        if (line.rfind("\tcannot open a display: ", 0) == 0) ++why;
    }
    EXPECT_EQ(why, 1);
}

TEST_F(WholeRun, F11SavesAScreenshotNamedAfterTheGameAndTheMoment) {
    std::vector<ScriptEvent> script = Hold(KeyEscape, 400);
    script.push_back({50, ScriptEvent::KeyDown, KeyF11});
    script.push_back({51, ScriptEvent::KeyUp, KeyF11});
    EXPECT_EQ(Run(script), 0);
    const fs::path shot =
        files / "Tumbleroo in a Quimbo Costume (Screenshot_12 Dec 2026_120000).png";
    platform::headless::Install({});
    platform::Pixmap saved = platform::LoadPixmapFile(shot.string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(platform::PixmapWidth(saved), 800);
    EXPECT_EQ(platform::PixmapHeight(saved), 600);
}

TEST_F(WholeRun, AltF4DuringLoadingStillSavesBothFiles) {
    std::vector<ScriptEvent> script = Hold(KeyLeftAlt, 100);
    std::vector<ScriptEvent> f4 = Hold(KeyF4, 100);
    script.insert(script.end(), f4.begin(), f4.end());
    EXPECT_EQ(Run(script), 0);
    EXPECT_TRUE(fs::exists(files / "Setup.ini"));
    EXPECT_TRUE(fs::exists(files / "243/scores.dat"));
    std::vector<std::string> log = LogLines();
    EXPECT_EQ(Tail(log, 5), ClosingLines);
    EXPECT_EQ(std::find(log.begin(), log.end(), "Finished Loading"), log.end());
}

TEST_F(WholeRun, GoesOnWhenTheLogCannotBeCreated) {
    fs::create_directories(files / "Debug.txt");  // a folder where the log should be
    EXPECT_EQ(Run(Hold(KeyEscape, 400)), 0);
    EXPECT_TRUE(fs::exists(files / "Setup.ini"));
    EXPECT_TRUE(fs::exists(files / "243/scores.dat"));
}

TEST_F(WholeRun, MissingDataTreeIsCreatedInTheStartFolder) {
    const fs::path start = fs::path(temp.Path()) / "start";
    fs::create_directories(start);
    EXPECT_EQ(Run(Hold(KeyEscape, 400), start.string()), 0);
    EXPECT_TRUE(fs::exists(start / "Files/Setup.ini"));
    EXPECT_TRUE(fs::exists(start / "Files/243/scores.dat"));
    EXPECT_FALSE(fs::exists(fs::path(temp.Path()) / "Setup.ini"));
    std::vector<std::string> log = shelltest::FileLines((start / "Files/Debug.txt").string());
    EXPECT_NE(std::find(log.begin(), log.end(), "\tData folder missing, created Files/243/"),
              log.end());
    EXPECT_EQ(Tail(log, 5), ClosingLines);
}

// A plain file named 243 where the game folder should be: the folder can be
// neither found nor made, and the log says so instead of "created".
TEST_F(WholeRun, GameFolderThatCannotBeMadeIsLoggedAsSuch) {
    const fs::path start = fs::path(temp.Path()) / "start";
    fs::create_directories(start / "Files");
    std::ofstream(start / "Files/243") << "not a folder";
    EXPECT_EQ(Run(Hold(KeyEscape, 400), start.string()), 0);
    std::vector<std::string> log = shelltest::FileLines((start / "Files/Debug.txt").string());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(
        std::find(log.begin(), log.end(), "\tData folder missing, could not create Files/243/"),
        log.end());
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("created"), std::string::npos) << line;
    }
    EXPECT_TRUE(fs::is_regular_file(start / "Files/243"));
    EXPECT_EQ(Tail(log, 5), ClosingLines);
}

// Every file below `folder` with its size and bytes' last change.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string line = fs::relative(entry.path(), folder).string();
        if (entry.is_regular_file()) {
            line += " " + std::to_string(entry.file_size()) + " " +
                    std::to_string(entry.last_write_time().time_since_epoch().count());
        }
        entries.push_back(line);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Installed: the program in <prefix>/games/ with no Files/ beside it, the data
// in <prefix>/share/games/tumbleroo/. The first run writes the player's files
// in $XDG_DATA_HOME/tumbleroo/ byte for byte as a fresh Files/ gets them, and
// the installed tree is left as it was; the next run reads them back.
TEST_F(WholeRun, InstalledProgramKeepsThePlayersFilesInTheUserDataFolder) {
    const fs::path prefix = fs::path(temp.Path()) / "usr";
    const fs::path installed = prefix / "share/games/tumbleroo";
    fs::create_directories(prefix / "games");
    fs::create_directories(installed.parent_path());
    fs::rename(files, installed);
    const std::vector<std::string> before = Listing(installed);

    EXPECT_EQ(Run(Hold(KeyEscape, 400), (prefix / "games").string()), 0);
    files = fs::path(temp.Path()) / "xdg/tumbleroo";
    ExpectFiles("no_setup");
    EXPECT_EQ(Listing(installed), before);
    EXPECT_FALSE(fs::exists(prefix / "games/Files"));

    EXPECT_EQ(Run(Hold(KeyEscape, 400), (prefix / "games").string()), 0);
    std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "\tReading Setup File"), log.end());
    EXPECT_EQ(Listing(installed), before);
}

TEST_F(WholeRun, SecondCallOfTheEntryRoutineReturnsAtOnce) {
    const std::string root = temp.Path();
    int status = shelltest::RunInChild([&] {
        SetPathRoots(RootsBeside(root));
        auto& backend = platform::headless::Install({});
        for (const ScriptEvent& event : Hold(KeyEscape, 400)) backend.Schedule(event);
        ClosingHooks.EndProcess = [](int) {
            RunProgram();
            _exit(40);
        };
        RunProgram();
    });
    EXPECT_EQ(status, 40);
}

}  // namespace
