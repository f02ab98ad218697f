/*
 * Checks scene loading, where a preload step is followed by activation, which swaps the old
 * scene's objects for the new ones. Registered scenes are static state, so each test resets them
 * first.
 */
#include "engine/core/Scenes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/World.h"

using namespace engine;

TEST(ScenesTest, BackgroundLoadHoldsActivationUntilAllowed) {
    Scenes::Reset();
    World world;
    // Atomic because the preload callback may run on another thread than the loop that polls it.
    std::atomic<bool> preloaded{false};
    Scenes::Register(
        "Main", [](World& w) { w.CreateGameObject("MainRoot"); },
        [&](const std::function<void(float)>& report) {
            report(0.5f);
            preloaded = true;
        });
    world.CreateGameObject("BootRoot");
    auto op = Scenes::LoadAsync("Main");
    op->allowSceneActivation = false;
    // The number of turns is limited, so a preload that never finishes makes the test fail instead
    // of hang.
    for (int i = 0; i < 5000 && !preloaded; ++i) {
        world.Step(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    world.Step(0.01f);
    // Progress stops at 0.9 while activation is held back; only the swap itself takes it to 1.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.Find("MainRoot"), nullptr);
    op->allowSceneActivation = true;
    world.Step(0.01f);
    world.Step(0.01f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(world.Find("MainRoot"), nullptr);
    EXPECT_EQ(world.Find("BootRoot"), nullptr);
    EXPECT_EQ(Scenes::ActiveScene(), "Main");
}

TEST(ScenesTest, UnknownSceneFailsClearly) {
    Scenes::Reset();
    World world;
    EXPECT_FALSE(Scenes::Load("Nope"));
    // An unknown name still returns an operation, one that is already done, so code that waits on
    // it does not wait forever.
    EXPECT_TRUE(Scenes::LoadAsync("Nope")->isDone);
}
