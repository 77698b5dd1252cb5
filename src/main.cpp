// SPDX-License-Identifier: Zlib
// The program: reads its command line, picks the back end (the headless one
// to verify replays, the desktop one otherwise), finds where its data and the
// player's files are (from its own folder, whatever the working folder), hands
// the framework the game and runs the entry routine or a replay command.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/base/command_line.h"
#include "framework/base/paths.h"
#include "framework/screens/startup.h"
#include "game/game_hooks.h"
#include "game/replay_commands.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/file_safety.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

int main(int argc, char** argv) {
    // Chosen before anything else, since --help names the player's folder;
    // choosing creates nothing.
    SetPathRoots(ChoosePathRoots(FactsOfThisProcess()));
    const CommandLine line = ParseCommandLine(platform::ProgramArguments(argc, argv));
    InstallGameHooks();
    if (line.action != CommandLine::Action::Play) platform::UseStartingConsole();
    switch (line.action) {
        case CommandLine::Action::Help:
            std::fputs(HelpText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Usage:
            platform::ReportProblem("tumbleroo: " + line.problem + "\n" + UsageText() +
                                    "Try 'tumbleroo --help' for more.\n");
            return 2;
        case CommandLine::Action::Verify:
            // No window and a virtual clock: a game runs as fast as it computes.
            platform::headless::Install();
            return VerifyReplays(line.files, stdout);
        case CommandLine::Action::Replay:
            platform::CatchCloseSignals();
            platform::InstallBackend(platform::desktop::CreateBackend());
            return WatchReplay(line.files[0], stdout);
        case CommandLine::Action::Play:
            break;
    }
    // SIGTERM, SIGINT and SIGHUP close the program as Alt+F4 does: the
    // settings, the scores and an ended game's replay are saved first.
    platform::CatchCloseSignals();
    platform::InstallBackend(platform::desktop::CreateBackend());
    RunProgram();
    return 0;
}
