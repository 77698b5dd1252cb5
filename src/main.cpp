// The program: reads its command line, picks the desktop back end, finds where
// its data and the player's files are (from its own folder, whatever the
// working folder), hands the framework the game and runs the entry routine.
#include <cstdio>
#include <string>
#include <vector>

#include "game/game_hooks.h"
#include "platform/desktop/desktop_backend.h"
#include "services/paths.h"
#include "shell/command_line.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandLine::Action::Help:
            std::fputs(HelpText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Usage:
            std::fprintf(stderr, "tumbleroo: %s\n%sTry 'tumbleroo --help' for more.\n",
                         line.problem.c_str(), UsageText().c_str());
            return 2;
        case CommandLine::Action::Replay:
        case CommandLine::Action::Verify:
            std::fputs("tumbleroo: replays are not built into this program yet\n", stderr);
            return 1;
        case CommandLine::Action::Play:
            break;
    }
    platform::InstallBackend(platform::desktop::CreateBackend());
    SetPathRoots(ChoosePathRoots(FactsOfThisProcess()));
    InstallGameHooks();
    RunProgram();
    return 0;
}
