#pragma once
// A headless world with its own tween manager, a stepped clock and the log captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::World::SetCurrent(&world);
        tweens.Attach(world);
        logId = engine::Log::Subscribe([this](const std::string& message, const std::string&,
                                              engine::LogLevel) { logLines.push_back(message); });
    }
    ~UiFixture() override {
        engine::Log::Unsubscribe(logId);
        engine::Resources::ClearPrefabs();
    }

    // Runs `seconds` of 0.01 s frames.
    void Run(float seconds) { world.Advance(seconds, 0.01f); }

    bool Logged(const std::string& line) const {
        for (const auto& l : logLines)
            if (l == line) return true;
        return false;
    }

    engine::World world;
    engine::Tweens tweens;
    std::vector<std::string> logLines;
    int logId = 0;
};

}  // namespace uitest
