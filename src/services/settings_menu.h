// The settings panel that slides over any screen on Tab: graphics, bindings, audio.
#pragma once

struct SettingsMenuState {
    int SettingsOpen = 0;
    int SettingsPanelY = -300;
    int ControlPlayers = 4;
};
extern SettingsMenuState SettingsPanel;

// The panel's per-frame step, called by the end-of-frame step. Result 0.
int SettingsMenu();
