// The program: picks the desktop back end, changes to its own folder so that
// Files/ beside it is found from any working folder, and runs the entry routine.
#include "platform/desktop/desktop_backend.h"
#include "platform/system.h"
#include "shell/startup.h"

int main() {
    platform::InstallBackend(platform::desktop::CreateBackend());
    platform::ChangeFolder(platform::ProgramFolder());
    RunProgram();
    return 0;
}
