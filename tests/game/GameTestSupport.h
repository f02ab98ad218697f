#pragma once
// A headless world with the tween manager attached, an empty in-memory settings store
// and a wall clock the test moves by hand.
#include <cstdint>

#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tweens.h"
#include "game/LivesSystem.h"
#include "config/GameplayConstants.h"

namespace game_test {

class WorldFixture {
public:
    WorldFixture() {
        engine::World::SetCurrent(&world);
        tweens.Attach(world);
        engine::Settings::Close();
        engine::Settings::DeleteAll();
        LivesSystem::SetClock([this] { return nowMs; });
        GameplayConstants::MaxLives = 20;
        GameplayConstants::timeToNextLife = 300;
    }
    ~WorldFixture() {
        LivesSystem::SetClock({});
        engine::Settings::DeleteAll();
    }
    WorldFixture(const WorldFixture&) = delete;
    WorldFixture& operator=(const WorldFixture&) = delete;

    // Moves the wall clock and runs frames of game time alongside (1/60 s each).
    void Wait(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            nowMs += (i % 3 == 2) ? 16 : 17;  // 16.67 ms on average
            world.Step(1.0f / 60);
        }
    }

    // 12:00 on some day, in ms since 1970.
    static constexpr std::int64_t kNoon = 1'767'182'400'000;
    std::int64_t nowMs = kNoon;
    engine::World world;
    engine::Tweens tweens;
};

}  // namespace game_test
