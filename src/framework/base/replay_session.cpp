// SPDX-License-Identifier: Zlib
// The input boundary between the game and the devices, clock and recordings.
#include "framework/base/replay_session.h"

#include "platform/keys.h"
#include "platform/system.h"

ReplaySessionState ReplaySession;

namespace {

void Diverged(const std::string& why) {
    if (ReplaySession.divergence.empty())
        ReplaySession.divergence = why + " at frame " + std::to_string(ReplaySession.frame);
}

// The recorded byte of the current frame; past the end the game has outlived
// its recording.
void LoadPlaybackFrame() {
    const auto& controls = ReplaySession.replay.controls;
    ReplaySession.current = 0;
    if (static_cast<size_t>(ReplaySession.frame) < controls.size())
        ReplaySession.current = controls[static_cast<size_t>(ReplaySession.frame)];
}

}  // namespace

void BeginRecording() {
    ReplaySession = ReplaySessionState{};
    ReplaySession.mode = ReplayMode::Recording;
}

Replay FinishRecording() {
    Replay replay = std::move(ReplaySession.replay);
    ReplaySession = ReplaySessionState{};
    return replay;
}

void BeginPlayback(const Replay& replay) {
    ReplaySession = ReplaySessionState{};
    ReplaySession.mode = ReplayMode::Playing;
    ReplaySession.replay = replay;
    LoadPlaybackFrame();
}

void EndReplaySession() {
    ReplaySession = ReplaySessionState{};
}

bool ReplayRecording() {
    return ReplaySession.mode == ReplayMode::Recording;
}

bool ReplayPlaying() {
    return ReplaySession.mode == ReplayMode::Playing;
}

bool PlaybackStopped() {
    return ReplayPlaying() && (ReplaySession.stopRequested || !ReplaySession.divergence.empty());
}

void RequestPlaybackStop() {
    ReplaySession.stopRequested = true;
}

bool RecordedControl(ReplayControl control, bool live) {
    switch (ReplaySession.mode) {
        case ReplayMode::Off:
            return live;
        case ReplayMode::Recording:
            if ((ReplaySession.fixed & control) == 0) {
                ReplaySession.fixed |= control;
                if (live) ReplaySession.current |= control;
            }
            return (ReplaySession.current & control) != 0;
        case ReplayMode::Playing:
            if (static_cast<size_t>(ReplaySession.frame) >= ReplaySession.replay.controls.size())
                Diverged("the game went on past the end of the recording");
            return (ReplaySession.current & control) != 0;
    }
    return live;
}

void SeedGameRandom(int64_t seed) {
    if (ReplayRecording()) {
        ReplaySession.replay.seeds.push_back({ReplaySession.frame, seed});
    } else if (ReplayPlaying()) {
        const auto& seeds = ReplaySession.replay.seeds;
        if (ReplaySession.nextSeed < seeds.size() &&
            seeds[ReplaySession.nextSeed].frame == ReplaySession.frame) {
            seed = seeds[ReplaySession.nextSeed++].seed;
        } else {
            Diverged("the game seeded its random numbers where the recording did not");
        }
    }
    platform::SeedRandom(seed);
}

void ReplayFrameEnded() {
    switch (ReplaySession.mode) {
        case ReplayMode::Off:
            return;
        case ReplayMode::Recording:
            ReplaySession.replay.controls.push_back(ReplaySession.current);
            ReplaySession.current = 0;
            ReplaySession.fixed = 0;
            ++ReplaySession.frame;
            return;
        case ReplayMode::Playing:
            ++ReplaySession.frame;
            LoadPlaybackFrame();
            // The viewer's own Escape ends the playback; the recorded one is
            // the game's.
            if (platform::KeyHeld(platform::KeyEscape)) RequestPlaybackStop();
            return;
    }
}
