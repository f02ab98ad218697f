#pragma once
// A headless world with its own tween manager, stepped by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { tweens.Attach(world); }

    // n frames of dt seconds each (0.05 s keeps the sums clear of exact boundaries).
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }

    // A linear float tween of `value` to `end`.
    engine::TweenHandle FloatTween(float& value, float end, float duration) {
        return engine::Tweens::ToFloat([&value] { return value; }, [&value](float v) { value = v; },
                                       end, duration)
            .SetEase(engine::Ease::Linear);
    }

    engine::World world;
    engine::Tweens tweens;
    std::vector<std::string> log;
};

}  // namespace tweentest
