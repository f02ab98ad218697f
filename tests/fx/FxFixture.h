/*
 * Sets up and tears down the engine state that the effect, sound and popup tests share. The
 * constructor makes the member world current, attaches the tweens to it, empties the settings and
 * installs the recording audio back end. Tests then move time with Run or step the world
 * themselves, and read back voices, log lines and objects. The destructor clears the global state
 * that would otherwise reach the next test.
 */
#pragma once
// A headless world with its own tween manager, a stepped clock, an in-memory
// settings store, the log captured and an audio back end that records every play.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tweens.h"
#include "tests/LogCapture.h"

namespace fxtest {

// Plays nothing; keeps each voice's clip, start and loop flag against the given clock.
class RecordingAudio : public engine::AudioBackend {
public:
    struct Voice {
        std::string clip;
        double start = 0;
        float length = 0;
        bool loop = false;
        bool stopped = false;
        float volume = 1;
    };
    const char* Name() const override { return "recording"; }
    engine::VoiceId Play(const engine::AudioClip& clip, bool loop, float volume,
                         double now) override {
        voices.push_back({clip.name(), now, clip.length(), loop, false, volume});
        // Ids are indexes into voices, which is why a stopped voice is only marked and never
        // removed.
        return static_cast<engine::VoiceId>(voices.size() - 1);
    }
    void Stop(engine::VoiceId voice) override { voices[static_cast<size_t>(voice)].stopped = true; }
    void SetVolume(engine::VoiceId voice, float volume) override {
        voices[static_cast<size_t>(voice)].volume = volume;
    }
    bool IsPlaying(engine::VoiceId voice, double now) const override {
        const Voice& v = voices[static_cast<size_t>(voice)];
        // A looped voice plays until it is stopped; any other ends by the clock, so a 0.5 s clip
        // started at 1.0 is over at 1.5.
        return !v.stopped && (v.loop || now < v.start + v.length);
    }
    void StopAll() override {
        for (auto& v : voices) v.stopped = true;
    }
    // Counts starts, so voices that have stopped or run out are included.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& v : voices) n += v.clip == clip;
        return n;
    }
    std::vector<Voice> voices;
};

class FxFixture : public ::testing::Test {
protected:
    FxFixture() {
        engine::World::SetCurrent(&world);
        tweens.Attach(world);
        engine::Settings::DeleteAll();
        auto backend = std::make_unique<RecordingAudio>();
        // Taken before the move leaves backend empty. Audio owns the object from then on, so the
        // fixture must not delete it.
        audio = backend.get();
        engine::Audio::SetBackend(std::move(backend));
    }
    ~FxFixture() override {
        engine::Resources::ClearPrefabs();
        engine::Settings::DeleteAll();
        engine::Audio::UseNull();
    }

    // Runs `seconds` of 0.01 s frames.
    void Run(float seconds) { world.Advance(seconds, 0.01f); }

    int LogCount(const std::string& line) const { return log.CountOf(line); }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float length) {
        return std::make_shared<engine::AudioClip>(name, length);
    }

    // Declared before tweens and so destroyed after it, since members go in reverse order and
    // tweens is attached to this world.
    engine::World world;
    engine::Tweens tweens;
    RecordingAudio* audio = nullptr;
    testsupport::LogCapture log;
};

}  // namespace fxtest
