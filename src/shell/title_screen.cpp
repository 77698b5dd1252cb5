// Replaced by the full screen/module: the title screen. Until then it returns
// at once so that start-up goes straight on to the closing screen.
#include "shell/title_screen.h"

void TitleScreen() {}
