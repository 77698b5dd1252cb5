// The program: picks the desktop back end, finds where its data and the
// player's files are (from its own folder, whatever the working folder) and
// runs the entry routine.
#include "platform/desktop/desktop_backend.h"
#include "services/paths.h"
#include "shell/startup.h"

int main() {
    platform::InstallBackend(platform::desktop::CreateBackend());
    SetPathRoots(ChoosePathRoots(FactsOfThisProcess()));
    RunProgram();
    return 0;
}
