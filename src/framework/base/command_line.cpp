// SPDX-License-Identifier: Zlib
// The command line: parsing and the texts --help, --version and the usage.
#include "framework/base/command_line.h"

#include "framework/base/game_identity.h"
#include "framework/base/paths.h"
#include "framework/base/shell_state.h"

// The build hands the version over from its top-level project.
const std::string ProgramVersion = ZANTHRO_VERSION;

namespace {

// Every rejection goes through here: the action becomes Usage, the reason is kept in problem, and
// files stays empty.
CommandLine Wrong(const std::string& problem) {
    CommandLine line;
    line.action = CommandLine::Action::Usage;
    line.problem = problem;
    return line;
}

}  // namespace

// Only the first argument is read as an option and the rest become its files. An empty list keeps
// the default Play, so running with no arguments plays. The option must come first: {"a.rec",
// "--replay"} is rejected as unknown option 'a.rec'.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    if (args.empty()) return line;

    const std::string& option = args[0];
    // The number of arguments after the option decides whether the line is valid: --help and
    // --version need 0, --replay exactly 1, and --verify 1 or more.
    const size_t rest = args.size() - 1;
    if (option == "--help" || option == "-h") {
        if (rest != 0) return Wrong("--help takes no argument");
        line.action = CommandLine::Action::Help;
    } else if (option == "--version") {
        if (rest != 0) return Wrong("--version takes no argument");
        line.action = CommandLine::Action::Version;
    } else if (option == "--replay") {
        if (rest != 1) return Wrong("--replay takes exactly one file");
        line.action = CommandLine::Action::Replay;
    } else if (option == "--verify") {
        if (rest == 0) return Wrong("--verify needs at least one file");
        line.action = CommandLine::Action::Verify;
    } else {
        // Anything not recognised ends in Usage with the argument quoted back, including a bare
        // file name or a misspelled option.
        return Wrong("unknown option '" + option + "'");
    }
    // Copies everything after the option, so "--verify a b" gives files {a, b} and --help gives
    // none.
    line.files.assign(args.begin() + 1, args.end());
    return line;
}

std::string UsageText() {
    // The program name comes from the installed game identity, so SetGameIdentity must have run
    // before this is called.
    return "Usage: " + ThisGame().ProgramName +
           " [--replay FILE | --verify FILE... | --help | --version]\n";
}

std::string HelpText() {
    // Built from the usage line, the game's title and the folder paths as they stand when it is
    // called.
    const std::string title = ThisGame().TitleWord + " " + ThisGame().TitleSuffix;
    return UsageText() +
           "\n"
           "Plays " + title + ". Every game played is recorded.\n"
           "\n"
           "  (no option)        play the game\n"
           "  --replay FILE      watch a recorded game with its pictures and sounds;\n"
           "                     Escape ends it; no score or setting is written\n"
           "  --verify FILE...   replay each recorded game without a window as fast as\n"
           "                     possible and check its score: one line per file,\n"
           "                     exit status 0 only when every score matches\n"
           "  --help             show this text\n"
           "  --version          show the program version and its licences\n"
           "\n"
           "Settings (Setup.ini), the log (Debug.txt), screenshots and scores\n"
           "(" + GameFolderName() + "scores.dat) are kept in\n"
           "  " + PlayerFolder() + "/\n"
           "and recorded games in\n"
           "  " + ReplayFolder() + "\n";
}

std::string VersionText() {
    // The terms in brief; LICENSE beside the sources (or the package's
    // copyright file) gives them in full.
    return ThisGame().ProgramName + " " + ProgramVersion + " (Delvik's Zanthro Engine)\n"
           "Copyright (c) 2026 Delvik\n"
           "zlib licence; art CC BY 4.0\n";
}
