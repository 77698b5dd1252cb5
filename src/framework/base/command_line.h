// SPDX-License-Identifier: Zlib
// The program's command line: what it was asked to do, the --help and
// --version texts, and the program version recorded in replays.
#pragma once

#include <string>
#include <vector>

// The program's version, as the build's top-level project states it. A
// recorded game is only replayed by the version that recorded it, since any
// change to the rules can change its outcome.
extern const std::string ProgramVersion;

struct CommandLine {
    enum class Action {
        Play,     // no option: the game as usual
        Help,     // --help
        Version,  // --version
        Replay,   // --replay FILE: watch one recorded game
        Verify,   // --verify FILE...: check recorded games without a window
        Usage,    // anything else: the usage on the error output, exit status 2
    };
    Action action = Action::Play;
    std::vector<std::string> files;
    std::string problem;  // what was wrong, for Usage
};

// Reads the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text, ending with a line break; it names the player's folders,
// so the paths service is set first.
std::string HelpText();
// The --version text, ending with a line break.
std::string VersionText();
// The short usage given after a wrong command line, ending with a line break.
std::string UsageText();
