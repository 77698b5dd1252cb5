// SPDX-License-Identifier: Zlib
// A headless back end whose voices write down every call they receive from
// their first cue on, as short texts ("v1 volume 0.25", "v1 start" ...), so a
// test can check the exact order in which channels are set up and started.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace audiotest {

struct CallLog {
    std::vector<std::string> calls;
    std::vector<double> volumes;  // every volume set after a cue, exactly
    int voices = 0;
};

class RecordingVoice final : public platform::Voice {
public:
    RecordingVoice(std::unique_ptr<platform::Voice> inner, std::shared_ptr<CallLog> log, int id)
        : inner_(std::move(inner)), log_(std::move(log)), id_(id) {}
    void Cue(const std::shared_ptr<platform::SoundData>& sound) override {
        cued_ = true;
        Note("cue");
        inner_->Cue(sound);
    }
    void Start() override {
        Note("start");
        inner_->Start();
    }
    void Stop() override {
        Note("stop");
        inner_->Stop();
    }
    bool IsPlaying() override { return inner_->IsPlaying(); }
    void SetVolume(double v) override {
        if (cued_) log_->volumes.push_back(v);
        Note("volume " + Num(v));
        inner_->SetVolume(v);
    }
    void SetPan(double p) override {
        Note("pan " + Num(p));
        inner_->SetPan(p);
    }
    void SetRate(double r) override {
        Note("rate " + Num(r));
        inner_->SetRate(r);
    }

private:
    static std::string Num(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    // The defaults a new channel sets up before its first cue are left out.
    void Note(const std::string& what) {
        if (cued_) log_->calls.push_back("v" + std::to_string(id_) + " " + what);
    }
    std::unique_ptr<platform::Voice> inner_;
    std::shared_ptr<CallLog> log_;
    int id_;
    bool cued_ = false;
};

class RecordingBackend final : public platform::headless::HeadlessBackend {
public:
    explicit RecordingBackend(std::shared_ptr<CallLog> log)
        : HeadlessBackend(platform::headless::Options{}), log_(std::move(log)) {}
    std::unique_ptr<platform::Voice> CreateVoice() override {
        log_->voices++;
        return std::make_unique<RecordingVoice>(HeadlessBackend::CreateVoice(), log_, log_->voices);
    }

private:
    std::shared_ptr<CallLog> log_;
};

}  // namespace audiotest
