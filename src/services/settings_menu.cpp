// Replaced by the full screen/module: the settings panel. Until then it does
// nothing while closed (and nothing while open either).
#include "services/settings_menu.h"

SettingsMenuState SettingsPanel;

int SettingsMenu() { return 0; }
