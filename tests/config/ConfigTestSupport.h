#pragma once
// Shared pieces of the loader tests: a stepped world with a host component, a
// throw-away content root, a log capture, and stepping until a condition holds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "tests/LogCapture.h"

namespace config_test {

class Host : public engine::Component {};

using testsupport::LogCapture;

// A content root of its own per test; files are written before the root is set.
class ContentDir {
public:
    explicit ContentDir(const std::string& name)
        : root_(std::filesystem::path(IDIOM_BINARY_DIR) / "config-test-content" / name) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::Resources::SetRoot(root_);
    }
    ~ContentDir() { std::filesystem::remove_all(root_); }
    void Write(const std::string& relative, const std::string& text) {
        auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        engine::Resources::SetRoot(root_);  // drop the cached listing
    }

private:
    std::filesystem::path root_;
};

// Steps the world by `dt` (sleeping a little between frames so worker replies land)
// until `done` holds or `maxWorldSeconds` of world time have passed.
inline bool StepUntil(engine::World& world, const std::function<bool()>& done,
                      float maxWorldSeconds = 30, float dt = 0.05f) {
    double end = world.time().realtimeSinceStartup + maxWorldSeconds;
    while (!done() && world.time().realtimeSinceStartup < end) {
        world.Step(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace config_test
