#pragma once
// A headless world with its own tween manager, a stepped clock and the log captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/LogCapture.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::World::SetCurrent(&world);
        tweens.Attach(world);
    }
    ~UiFixture() override {
        engine::Resources::ClearPrefabs();
    }

    // Runs `seconds` of 0.01 s frames.
    void Run(float seconds) { world.Advance(seconds, 0.01f); }

    bool Logged(const std::string& line) const { return log.Has(line); }

    engine::World world;
    engine::Tweens tweens;
    testsupport::LogCapture log;
};

}  // namespace uitest
