// The program: picks the desktop back end, changes to its own folder so that
// Files/ beside it is found from any working folder, hands the framework the
// game and runs the entry routine.
#include "game/game_hooks.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/system.h"
#include "shell/startup.h"

int main() {
    platform::InstallBackend(platform::desktop::CreateBackend());
    platform::ChangeFolder(platform::ProgramFolder());
    InstallGameHooks();
    RunProgram();
    return 0;
}
