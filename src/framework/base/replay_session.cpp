// SPDX-License-Identifier: Zlib
// The input boundary between the game and the devices, clock and recordings.
#include "framework/base/replay_session.h"

#include "platform/keys.h"
#include "platform/system.h"

namespace {

// Only the first reason is kept, tagged with the frame it happened on; once it is set,
// PlaybackStopped reports true for the rest of the playback.
void Diverged(const std::string& why) {
    if (Base.ReplaySession.divergence.empty())
        Base.ReplaySession.divergence =
            why + " at frame " + std::to_string(Base.ReplaySession.frame);
}

// The recorded byte of the current frame; past the end the game has outlived
// its recording.
void LoadPlaybackFrame() {
    const auto& controls = Base.ReplaySession.replay.controls;
    // Cleared first, so a frame past the end of the recording reads every control as released.
    Base.ReplaySession.current = 0;
    if (static_cast<size_t>(Base.ReplaySession.frame) < controls.size())
        Base.ReplaySession.current = controls[static_cast<size_t>(Base.ReplaySession.frame)];
}

}  // namespace

void BeginRecording() {
    // Resetting the whole state zeroes the frame counter, the seed cursor and the per-frame bits,
    // so nothing from an earlier session leaks in.
    Base.ReplaySession = ReplaySessionState{};
    Base.ReplaySession.mode = ReplayMode::Recording;
}

Replay FinishRecording() {
    Replay replay = std::move(Base.ReplaySession.replay);
    Base.ReplaySession = ReplaySessionState{};
    return replay;
}

// Loading frame 0 here lets the game's first reads be answered before any ReplayFrameEnded call.
void BeginPlayback(const Replay& replay) {
    Base.ReplaySession = ReplaySessionState{};
    Base.ReplaySession.mode = ReplayMode::Playing;
    Base.ReplaySession.replay = replay;
    LoadPlaybackFrame();
}

void EndReplaySession() {
    Base.ReplaySession = ReplaySessionState{};
}

bool ReplayRecording() {
    return Base.ReplaySession.mode == ReplayMode::Recording;
}

bool ReplayPlaying() {
    return Base.ReplaySession.mode == ReplayMode::Playing;
}

bool PlaybackStopped() {
    return ReplayPlaying() &&
           (Base.ReplaySession.stopRequested || !Base.ReplaySession.divergence.empty());
}

void RequestPlaybackStop() {
    Base.ReplaySession.stopRequested = true;
}

bool RecordedControl(ReplayControl control, bool live) {
    switch (Base.ReplaySession.mode) {
        case ReplayMode::Off:
            return live;
        case ReplayMode::Recording:
            // The fixed bit marks a control already answered this frame. For example, if Left is
            // read as held and then read again as released in the same frame, both calls return
            // true, which matches what playback will answer.
            if ((Base.ReplaySession.fixed & control) == 0) {
                Base.ReplaySession.fixed |= control;
                if (live) Base.ReplaySession.current |= control;
            }
            return (Base.ReplaySession.current & control) != 0;
        case ReplayMode::Playing:
            // Past the end, the call still answers from current, which is 0, while the divergence
            // stops the playback.
            if (static_cast<size_t>(Base.ReplaySession.frame) >=
                Base.ReplaySession.replay.controls.size())
                Diverged("the game went on past the end of the recording");
            return (Base.ReplaySession.current & control) != 0;
    }
    return live;
}

void SeedGameRandom(int64_t seed) {
    if (ReplayRecording()) {
        Base.ReplaySession.replay.seeds.push_back({Base.ReplaySession.frame, seed});
    } else if (ReplayPlaying()) {
        const auto& seeds = Base.ReplaySession.replay.seeds;
        // Seeds are consumed strictly in order and must fall on the same frame. A seed asked for
        // on frame 5 when the next recorded one is on frame 6 counts as a divergence, and the live
        // seed is used instead.
        if (Base.ReplaySession.nextSeed < seeds.size() &&
            seeds[Base.ReplaySession.nextSeed].frame == Base.ReplaySession.frame) {
            seed = seeds[Base.ReplaySession.nextSeed++].seed;
        } else {
            Diverged("the game seeded its random numbers where the recording did not");
        }
    }
    platform::SeedRandom(seed);
}

void ReplayFrameEnded() {
    switch (Base.ReplaySession.mode) {
        case ReplayMode::Off:
            return;
        case ReplayMode::Recording:
            // The byte is pushed before the frame advances, so controls.size() always equals frame
            // while recording.
            Base.ReplaySession.replay.controls.push_back(Base.ReplaySession.current);
            Base.ReplaySession.current = 0;
            Base.ReplaySession.fixed = 0;
            ++Base.ReplaySession.frame;
            return;
        case ReplayMode::Playing:
            ++Base.ReplaySession.frame;
            LoadPlaybackFrame();
            // The viewer's own Escape ends the playback; the recorded one is
            // the game's.
            if (platform::KeyHeld(platform::KeyEscape)) RequestPlaybackStop();
            return;
    }
}
