// SPDX-License-Identifier: Zlib
// The command line: which action each argument list asks for, and the texts.
#include "framework/base/command_line.h"

#include <gtest/gtest.h>

#include "framework/base/scoped_path_roots.h"

namespace {

using Action = CommandLine::Action;

// Each case pairs an argument list with the action and files it must parse to. They show that
// --verify takes every following word as a file, even "--help", while --replay needs exactly one
// file, --help and --version accept nothing after them, and options are matched case-sensitively.
TEST(CommandLine, EachArgumentListGivesItsAction) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::vector<std::string> files;
    } cases[] = {
        {{}, Action::Play, {}},
        {{"--help"}, Action::Help, {}},
        {{"-h"}, Action::Help, {}},
        {{"--version"}, Action::Version, {}},
        {{"--replay", "a.rpl"}, Action::Replay, {"a.rpl"}},
        {{"--verify", "a.rpl"}, Action::Verify, {"a.rpl"}},
        {{"--verify", "a.rpl", "b.rpl", "--help"}, Action::Verify, {"a.rpl", "b.rpl", "--help"}},
        // Wrong lines: an unknown option, a bare word, a missing or extra file.
        {{"--fullscreen"}, Action::Usage, {}},
        {{"-x"}, Action::Usage, {}},
        {{"game.rpl"}, Action::Usage, {}},
        {{"--replay"}, Action::Usage, {}},
        {{"--replay", "a.rpl", "b.rpl"}, Action::Usage, {}},
        {{"--verify"}, Action::Usage, {}},
        {{"--help", "extra"}, Action::Usage, {}},
        {{"--version", "--help"}, Action::Usage, {}},
        {{"--Help"}, Action::Usage, {}},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        // The arguments joined with spaces, so a failing check names the line that broke it.
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.files, c.files) << shown;
        // A problem text is set exactly when parsing falls back to Usage, and is empty for every
        // accepted line.
        EXPECT_EQ(line.problem.empty(), c.action != Action::Usage) << shown;
    }
}

TEST(CommandLine, UnknownOptionIsNamedInTheProblem) {
    // The message quotes the rejected option in single quotes, so the player sees which word was
    // wrong.
    EXPECT_NE(ParseCommandLine({"--fullscreen"}).problem.find("'--fullscreen'"), std::string::npos);
}

TEST(CommandLine, HelpListsEveryOptionAndTheVersionNamesTheProgram) {
    ScopedPathRoots roots("/usr/share/games/tumbleroo", "/home/ann/.local/share/tumbleroo");
    const std::string help = HelpText();
    // rfind with position 0 matches only at the start, so this checks that the help begins with
    // the usage text.
    EXPECT_EQ(help.rfind(UsageText(), 0), 0u);
    for (const char* option : {"--replay FILE", "--verify FILE...", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // Where the player's files are, as the paths service has them.
    EXPECT_NE(help.find("\n  /home/ann/.local/share/tumbleroo/\n"), std::string::npos) << help;
    EXPECT_NE(help.find("\n  /home/ann/.local/share/tumbleroo/243/replays/\n"), std::string::npos);
    // The help ends with a newline, so printing it leaves the terminal on a fresh line.
    EXPECT_EQ(help.back(), '\n');
    // The version text must match in full, with the program's version between the name and the
    // engine's name.
    EXPECT_EQ(VersionText(), "tumbleroo " + ProgramVersion +
                                 " (Delvik's Zanthro Engine)\n"
                                 "Copyright (c) 2026 Delvik\n"
                                 "zlib licence; art CC BY 4.0\n");
}

}  // namespace
