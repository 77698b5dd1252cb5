// SPDX-License-Identifier: Zlib
// The game's input boundary. While a game is recorded, every control the game
// reads and every seed it gives the random generator pass through here and are
// kept; while a recorded game is played back, the same calls answer from the
// recording instead, so the game runs exactly as it went. With no session the
// calls pass the live values through.
#pragma once

#include <cstdint>
#include <string>

#include "framework/base/base_context.h"
#include "framework/base/replay_file.h"

// Starts keeping controls and seeds; the header is the caller's to fill.
void BeginRecording();
// Ends the recording and hands it over (controls and seeds filled).
Replay FinishRecording();
// Starts answering from replay.
void BeginPlayback(const Replay& replay);
// Back to live input.
void EndReplaySession();

bool ReplayRecording();
bool ReplayPlaying();
// Playing and the game has left the recording, or the viewer asked to stop:
// loops waiting for a control end at once.
bool PlaybackStopped();
// The viewer ended the playback (Escape, the window's close button).
void RequestPlaybackStop();

// What the game reads: the live value, kept when recording; the recorded one
// when playing. Within one frame a control keeps its first answer.
bool RecordedControl(ReplayControl control, bool live);
// Seeds the random generator with seed, or with the recorded seed when playing.
void SeedGameRandom(int64_t seed);
// The end-of-frame step calls this once per frame.
void ReplayFrameEnded();
