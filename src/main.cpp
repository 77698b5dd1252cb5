// The program: reads its command line, picks the back end (the headless one
// to verify replays, the desktop one otherwise), changes to its own folder so
// that Files/ beside it is found from any working folder, and runs the entry
// routine or a replay command.
#include <cstdio>
#include <string>
#include <vector>

#include "game/replay_commands.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "shell/command_line.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    const std::string startFolder = platform::WorkingFolder();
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
        case CommandLine::Action::Verify:
            // No window and a virtual clock: a game runs as fast as it computes.
            platform::headless::Install();
            platform::ChangeFolder(platform::ProgramFolder());
            return VerifyReplays(line.files, startFolder, stdout);
        case CommandLine::Action::Replay:
            platform::InstallBackend(platform::desktop::CreateBackend());
            platform::ChangeFolder(platform::ProgramFolder());
            return WatchReplay(line.files[0], startFolder, stdout);
        case CommandLine::Action::Play:
            break;
    }
    platform::InstallBackend(platform::desktop::CreateBackend());
    platform::ChangeFolder(platform::ProgramFolder());
    RunProgram();
    return 0;
}
