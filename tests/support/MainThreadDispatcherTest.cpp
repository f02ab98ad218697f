/*
 * Exercises the queue that carries work from other threads to the main thread: functions and
 * coroutines go in through Enqueue, and stepping the world runs them. Each test creates its World
 * before asking for the dispatcher instance, and nothing runs until that world is stepped. The
 * second test uses the dispatcher from the morvik namespace, the others the one from
 * MorvikGames::Thread.
 */
#include "support/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/morvik/MainThreadDispatcher.h"

using MorvikGames::Thread::MainThreadDispatcher;

TEST(MainThreadDispatcherTest, ActionsFromThreadsRunOnMainThreadInLockOrder) {
    engine::World world;
    auto* dispatcher = MainThreadDispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr);
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;  // touched only on the main thread
    std::mutex enqueueOrderMutex;
    std::vector<int> enqueueOrder;
    std::atomic<bool> offThread{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                // Unique per entry: thread 2's entry 7 is 207. The lambda copies it, since the
                // loop variable is gone by the time the entry runs.
                int value = t * 100 + i;
                // Hold our own lock across the call so the recorded order is the lock order.
                std::lock_guard g(enqueueOrderMutex);
                enqueueOrder.push_back(value);
                dispatcher->Enqueue([&, value] {
                    if (std::this_thread::get_id() != mainThread) offThread = true;
                    order.push_back(value);
                });
            }
        });
    }
    for (auto& p : producers) p.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the next drain";
    // A single step has to drain all 100 entries.
    world.Step(1.0f / 60);
    EXPECT_FALSE(offThread);
    EXPECT_EQ(order, enqueueOrder);
}

TEST(MainThreadDispatcherTest, ActionEnqueuedDuringDrainRunsInSameDrain) {
    morvik::MainThreadDispatcher::ResetForNewWorld();  // an earlier world's end counts as quitting
    engine::World world;
    auto* dispatcher = morvik::MainThreadDispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr);
    std::vector<std::string> seen;
    dispatcher->Enqueue([&] {
        seen.push_back("first");
        // Goes to the back of the queue, so it runs after "second" but still within the same step.
        dispatcher->Enqueue([&] { seen.push_back("nested"); });
    });
    dispatcher->Enqueue([&] { seen.push_back("second"); });
    world.Step(1.0f / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "nested"}));
    EXPECT_EQ(morvik::MainThreadDispatcher::Pending(), 0u);
    // Destroy takes effect on a later step, hence the extra one before the reset.
    world.Destroy(dispatcher->gameObject());
    world.Step(0.1f);
    morvik::MainThreadDispatcher::ResetForNewWorld();
}

TEST(MainThreadDispatcherTest, QueuedRoutineStartsOnDispatcherAndRunsAcrossFrames) {
    engine::World world;
    auto* dispatcher = MainThreadDispatcher::Instance();
    int steps = 0;
    auto body = [](int& s) -> engine::Routine {
        ++s;
        co_await engine::WaitForSeconds{0.5f};
        ++s;
    };
    std::thread([&] { dispatcher->Enqueue(body(steps)); }).join();
    world.Step(0.1f);
    EXPECT_EQ(steps, 1);
    // The first step ran the routine up to its wait; five frames of 0.1 s cover the half second.
    world.Advance(0.5f, 0.1f);
    EXPECT_EQ(steps, 2);
}

TEST(MainThreadDispatcherTest, ThrowingEntryLeavesLaterEntriesForNextDrain) {
    engine::World world;
    // The exception is expected, so its log line is kept off the console until the steps are done.
    engine::Log::SetEchoEnabled(false);
    auto* dispatcher = MainThreadDispatcher::Instance();
    int ran = 0;
    dispatcher->Enqueue([] { throw std::runtime_error("bad entry"); });
    dispatcher->Enqueue([&] { ++ran; });
    world.Step(0.1f);  // the world logs the exception; the lock is released
    world.Step(0.1f);
    engine::Log::SetEchoEnabled(true);
    // Exactly 1 means the entry behind the throwing one was neither lost nor run twice.
    EXPECT_EQ(ran, 1);
}
