// SPDX-License-Identifier: Zlib
// Everything the framework's screens keep between frames, in one context: the
// floating scores and the camera they are drawn against, the score panel's
// selection and the settings panel's position. Code reaches it as
// Screens.ScoreTable, Screens.SettingsPanel, ...; ResetFrameworkState puts a
// fresh one in place.
#pragma once

#include <list>
#include <optional>

#include "framework/services/services_context.h"

// The frame's end draws these (end_frame.h).

// A floating score: points n at world pixels (x, y), t frames left, colour r g b.
struct ScorePopup {
    int n = 0;
    double x = 0, y = 0;
    int t = 0;
    int r = 255, g = 255, b = 255;
};

// World pixels of the screen's top-left corner; the game writes it each frame
// and the popups are drawn relative to it.
struct PopupCameraPosition {
    double x = 0, y = 0;
};

// The score panel beside the title (score_table.h).
struct ScoreTableState {
    // 0 nothing; n for the n-th game of the difficulty (newest first) clicked in
    // the graph; 1000 + r for list row r clicked.
    int Pinned = 0;
    // Graph shift in pixels, 0-1000 in steps of 8.
    int Scroll = 0;
    // The game whose details the last call showed (a copy: drawing may remove
    // the record it came from).
    std::optional<Scores> Selected;
};

// The settings panel (settings_panel.h).
struct SettingsMenuState {
    int SettingsOpen = 0;
    int SettingsPanelY = -300;  // everything in the panel is drawn relative to it
    int ControlPlayers = 4;     // player blocks on the controls page
};

struct ScreensContext {
    std::list<ScorePopup> ScorePopups;
    PopupCameraPosition PopupCamera;
    ScoreTableState ScoreTable;
    SettingsMenuState SettingsPanel;
};
extern ScreensContext Screens;
