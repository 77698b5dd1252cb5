// SPDX-License-Identifier: Zlib
// The paths service: which roots are chosen for a program in its build folder,
// in an installed tree or in a folder it cannot write, and the full paths
// every reader and writer gets from it.
#include "framework/base/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "framework/base/scoped_path_roots.h"
#include "platform/system.h"
#include "platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ChoosePathRoots, FollowsWhatIsBesideTheProgramAndWhatCanBeWritten) {
    // One case to a line pair reads better than one field to a line.
    // clang-format off
    struct Case {
        const char* name;
        bool ownTree;        // <prefix>/games/Files/243/ exists
        bool ownBare;        // <prefix>/games/Files/ exists without a game folder
        bool installedTree;  // <prefix>/share/games/tumbleroo/243/ exists
        std::set<std::string> readOnly;  // folders below the scratch folder that cannot be written
        const char* xdg;                 // $XDG_DATA_HOME below the scratch folder ("" unset)
        const char* home;                // $HOME below the scratch folder ("" unknown)
        const char* data;                // expected roots, below the scratch folder
        const char* player;
    } cases[] = {
        {"build tree", true, false, true, {}, "/xdg", "/home", "/usr/games/Files/",
         "/usr/games/Files/"},
        {"build tree that cannot be written", true, false, true, {"/usr/games/Files"}, "/xdg",
         "/home", "/usr/games/Files/", "/xdg/tumbleroo/"},
        {"installed, even where the program's folder can be written", false, false, true, {},
         "/xdg", "/home", "/usr/share/games/tumbleroo/", "/xdg/tumbleroo/"},
        {"installed without XDG_DATA_HOME", false, false, true, {}, "", "/home",
         "/usr/share/games/tumbleroo/", "/home/.local/share/tumbleroo/"},
        {"installed with a relative XDG_DATA_HOME, which is ignored", false, false, true, {},
         "relative", "/home", "/usr/share/games/tumbleroo/", "/home/.local/share/tumbleroo/"},
        {"installed, Files/ left without data beside the program", false, true, true, {}, "/xdg",
         "/home", "/usr/share/games/tumbleroo/", "/usr/games/Files/"},
        {"nothing anywhere: Files/ is made beside the program", false, false, false, {}, "/xdg",
         "/home", "/usr/games/Files/", "/usr/games/Files/"},
        {"nothing anywhere, and the program's folder cannot be written", false, false, false,
         {"/usr/games"}, "/xdg", "/home", "/usr/games/Files/", "/xdg/tumbleroo/"},
        {"no user folder known: nowhere better than Files/", true, false, false,
         {"/usr/games/Files"}, "", "", "/usr/games/Files/", "/usr/games/Files/"},
    };
    // clang-format on
    for (const Case& c : cases) {
        TempFolder temp;
        const std::string root = temp.Path();
        fs::create_directories(root + "/usr/games");
        if (c.ownTree) fs::create_directories(root + "/usr/games/Files/243");
        if (c.ownBare) fs::create_directories(root + "/usr/games/Files");
        if (c.installedTree) fs::create_directories(root + "/usr/share/games/tumbleroo/243");

        PathFacts facts;
        facts.ProgramFolder = root + "/usr/games";
        const std::string xdg = c.xdg;
        facts.XdgDataHome = xdg.empty() || xdg.front() != '/' ? xdg : root + xdg;
        facts.Home = std::string(c.home).empty() ? "" : root + c.home;
        std::set<std::string> readOnly;
        for (const std::string& folder : c.readOnly) readOnly.insert(root + folder);
        facts.CanWrite = [readOnly](const std::string& folder) {
            return platform::PathKind(folder) == 2 && readOnly.count(folder) == 0;
        };

        const PathRoots roots = ChoosePathRoots(facts);
        EXPECT_EQ(roots.Data, root + c.data) << c.name;
        EXPECT_EQ(roots.Player, root + c.player) << c.name;
    }
}

TEST(ChoosePathRoots, TwoUsersGetTwoPlayerFolders) {
    TempFolder temp;
    fs::create_directories(temp.File("usr/share/games/tumbleroo/243"));
    fs::create_directories(temp.File("usr/games"));
    PathFacts facts;
    facts.ProgramFolder = temp.File("usr/games");
    facts.CanWrite = platform::FolderWritable;
    facts.Home = "/home/ann";
    const std::string ann = ChoosePathRoots(facts).Player;
    facts.Home = "/home/bob";
    const std::string bob = ChoosePathRoots(facts).Player;
    EXPECT_EQ(ann, "/home/ann/.local/share/tumbleroo/");
    EXPECT_EQ(bob, "/home/bob/.local/share/tumbleroo/");
}

TEST(PathService, FullPathsFromTheRoots) {
    ScopedPathRoots roots("/data", "/player");
    EXPECT_EQ(CommonDataFile("logo.png"), "/data/Common/logo.png");
    EXPECT_EQ(GameDataFile("levels/001.png"), "/data/243/levels/001.png");
    EXPECT_EQ(PlayerFile("Setup.ini"), "/player/Setup.ini");
    EXPECT_EQ(PlayerGameFile("scores.dat"), "/player/243/scores.dat");
    EXPECT_EQ(PlayerFolder(), "/player");
}

TEST(PathService, PlayerFoldersAreMadeWithTheirParents) {
    TempFolder temp;
    ScopedPathRoots roots(temp.File("data"), temp.File("home/.local/share/tumbleroo"));
    EXPECT_FALSE(DataFolderFound());
    ASSERT_TRUE(CreatePlayerFolder());
    ASSERT_TRUE(CreatePlayerGameFolder());
    EXPECT_EQ(platform::PathKind(temp.File("home/.local/share/tumbleroo/243")), 2);
    EXPECT_TRUE(CreatePlayerFolder());  // already there is fine
    EXPECT_FALSE(DataFolderFound());    // the data tree is never made

    // A file in the way is reported, not replaced.
    ScopedPathRoots blocked(temp.File("data"), temp.Write("file", "x"));
    EXPECT_FALSE(CreatePlayerFolder());
    EXPECT_EQ(temp.Read("file"), "x");
}

}  // namespace
