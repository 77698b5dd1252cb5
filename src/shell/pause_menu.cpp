// Replaced by the full screen/module: the pause menu. Until then it continues
// the game at once.
#include "shell/pause_menu.h"

int PauseMenu() { return 1; }
