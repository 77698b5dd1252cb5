// SPDX-License-Identifier: Zlib
// Where the program's files are: the data it reads (Common/ and the game
// folder 243/) and the player's files it writes (Setup.ini, Debug.txt and
// screenshots, and scores.dat in the player's game folder). The roots are
// chosen once at start; every reader and writer asks here for full paths, so
// no other code builds a folder name and the working folder never matters.
#pragma once

#include <functional>
#include <string>

struct PathRoots {
    std::string Data;    // holds Common/ and 243/; ends in "/"
    std::string Player;  // holds Setup.ini, Debug.txt, screenshots and 243/scores.dat; ends in "/"
};

// What the choice of roots depends on, gathered from the machine by
// FactsOfThisProcess and made up by the tests.
struct PathFacts {
    std::string ProgramFolder;  // the folder holding the program, no trailing "/"
    std::string XdgDataHome;    // $XDG_DATA_HOME (%APPDATA% on Windows), empty when unset
    std::string Home;           // the user's home folder, empty when unknown
    // True when new files can be made in the folder.
    std::function<bool(const std::string&)> CanWrite;
};

// The installed read-only tree, relative to the program's folder:
// <prefix>/games/tumbleroo reads <prefix>/share/games/tumbleroo/.
constexpr const char* InstalledDataFromProgram = "../share/games/tumbleroo";
// The player's folder under the user's data folder.
constexpr const char* PlayerFolderName = "tumbleroo";

// Data: Files/ beside the program when it holds the game folder, else the
// installed tree when that does, else Files/ beside the program (start-up
// then creates it). Player files: Files/ beside the program when it can be
// written (or made), else $XDG_DATA_HOME/tumbleroo/ (by default
// ~/.local/share/tumbleroo/), laid out like Files/.
PathRoots ChoosePathRoots(const PathFacts& facts);
// The program's folder, the environment and a write check on the real machine.
PathFacts FactsOfThisProcess();

// Set once at start, before the first file is read. Until then both roots are
// "Files/" in the working folder.
void SetPathRoots(const PathRoots& roots);
const PathRoots& CurrentPathRoots();

// The game folder's name relative to a root: "243/".
std::string GameFolderName();

std::string CommonDataFile(const std::string& name);  // a shared file: fonts, icons, logos, jingle
std::string GameDataFile(const std::string& name);    // the game's own data: "levels/001.png", ...
std::string PlayerFile(const std::string& name);      // Setup.ini, Debug.txt, screenshots
std::string PlayerGameFile(const std::string& name);  // scores.dat
// The player's folder, no trailing "/": what --help shows.
std::string PlayerFolder();
// The player's recorded games (replays/ in the player's game folder); ends in "/".
std::string ReplayFolder();

// True when the data root, and its game folder, are folders.
bool DataFolderFound();
bool DataGameFolderFound();
// Makes the player's folder (with any missing parents) / its game folder.
// True when it exists afterwards.
bool CreatePlayerFolder();
bool CreatePlayerGameFolder();
