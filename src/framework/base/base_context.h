// SPDX-License-Identifier: Zlib
// Everything the framework's base layer keeps for the whole run, in one
// context: the shell, the frame, the settings, the input tables, the notices,
// the sprite budgets and the replay session. Code reaches it as Base.Setup,
// Base.Frame, ...; a fresh BaseContext is the state a started program has
// before start-up derives anything (ResetFrameworkState does both).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "framework/base/difficulty.h"
#include "framework/base/frame_state.h"
#include "framework/base/replay.h"
#include "platform/system.h"

// The shell: which screen the program is in, the game chosen, the credits
// and the log (shell_state.h).

// Values of ShellState: which screen the program is in.
enum ShellMode : int {
    NoGameRunning = 0,
    GameRunning = 1,
    GamePaused = 2,
};

// The player chose "Quit" in the pause menu: the menu's answer, EndFrame's,
// and the way the game then ends (GameState::endFlag).
constexpr int QuitCode = 99;

struct ShellVariables {
    ShellMode ShellState = NoGameRunning;
    int PointerMode = 0;
    Difficulty CurrentGameMode = EasyDifficulty;
    int CurrentLevel = 0;
    int CurrentGameFlags = 0;
    std::string WindowTitle;
    // Entries 1-19 hold the credit lines; entry 0 is unused.
    std::vector<std::string> Credits = std::vector<std::string>(100);
    int CreditCount = 1;   // the next free entry
    platform::Stream Log;  // Debug.txt, open from the header until the closing screen
};

// The settings table and the audio drivers (setup_file.h).
constexpr int SettingSlots = 100;

struct SetupState {
    // Starts with the defaults: window 800 x 600, volumes 50, everything else 0.
    std::array<int32_t, SettingSlots> Settings{};
    // The platform's audio driver names, fetched once by LoadSetup.
    std::vector<std::string> AudioDriverNames;
    // The file was not read whole (over a budget): the first save keeps the
    // original aside before replacing it.
    bool KeepFileAside = false;

    SetupState();
};

// The key map and the joystick tables (input_mapping.h).
constexpr int KeyMapSlots = 101;  // slots 0-79 used: (player - 1) * 20 + control
constexpr int MaxJoysticks = 4;

// Axes in sub-code order: axis n gives sub-codes 2n (minus) and 2n + 1 (plus).
enum JoyAxis { JoyAxisY, JoyAxisX, JoyAxisZ, JoyAxisU, JoyAxisV, JoyAxisR, JoyAxisCount };

struct InputTables {
    // Input code bound to each slot; the eight player-1 defaults to start with.
    std::array<int32_t, KeyMapSlots> KeyMap{};
    // Joystick tables, indexed by port 1-4 (entry 0 unused).
    int32_t JoyPorts = 0;
    std::array<int32_t, MaxJoysticks + 1> JoyPresent{};
    std::array<int32_t, MaxJoysticks + 1> JoyButtons{};
    std::array<int32_t, MaxJoysticks + 1> JoyHasHat{};
    std::array<std::string, MaxJoysticks + 1> JoyNames{};
    // Rest position of each axis, read at detection: JoyCentre[port][axis].
    std::array<std::array<double, JoyAxisCount>, MaxJoysticks + 1> JoyCentre{};

    InputTables();
};

// The notices on screen (notices.h).
struct Notice {
    int32_t tick = 0;  // frames drawn so far
    std::string txt;   // the text shown
    int32_t c = 0;     // kind; 1 for every notice the program makes
};

struct NoticeState {
    std::list<Notice> NoticeList;  // oldest first
};

// The sprite budgets DrawSprite keeps (draw_helpers.h).

// Sprite classes DrawSprite counts against a per-frame budget.
constexpr int MainSpriteClass = 1;
constexpr int GlowSpriteClass = 2;
constexpr int ParticleSpriteClass = 3;
constexpr int SpriteClassCount = 20;

struct SpriteTables {
    // Entry n: sprites of class n drawn in this frame (1-10 cleared by ClearFrame).
    std::array<int32_t, SpriteClassCount> SpriteCounts{};
    // Entry n: the most sprites of class n drawn in one frame.
    std::array<int32_t, SpriteClassCount> SpriteBudgets{};
};

// The replay session at the game's input boundary (replay_session.h).
enum class ReplayMode { Off, Recording, Playing };

struct ReplaySessionState {
    ReplayMode mode = ReplayMode::Off;
    Replay replay;        // recording: being filled; playing: the one played
    int32_t frame = 0;    // frames ended since the session began
    uint8_t current = 0;  // this frame's control byte
    uint8_t fixed = 0;    // recording: the bits already read this frame
    size_t nextSeed = 0;  // playing: the next seed to hand out
    // Playing: why the game no longer follows the recording (empty while it
    // does), and whether the viewer asked to stop.
    std::string divergence;
    bool stopRequested = false;
};

struct BaseContext {
    ShellVariables Shell;
    FrameVariables Frame;
    SetupState Setup;
    InputTables Input;
    NoticeState Notices;
    SpriteTables Sprites;
    ReplaySessionState ReplaySession;
};
extern BaseContext Base;
