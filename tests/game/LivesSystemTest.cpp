/*
 * Checks how lives are spent, regained over time, rewarded and refilled, with a cap of 20 and one
 * life per 300 s. The arrival time of the next life is kept in the settings store, and the first
 * subscription uses it to pay for the time the game was closed. After that a countdown runs on the
 * wall clock as frames are stepped and rewrites the arrival. Store and clock must therefore be set
 * before a test subscribes or starts a countdown.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/CoinsSystem.h"
#include "game/LivesSystem.h"
#include "tests/game/GameTestSupport.h"

using engine::Settings;

namespace {

class LivesSystemTest : public ::testing::Test, public game_test::WorldFixture {
protected:
    LivesSystem* MakeSystem() {
        auto* go = world.CreateGameObject("Main");
        coins = go->AddComponent<CoinsSystem>();
        auto* lives = go->AddComponent<LivesSystem>();
        // Wired by hand, as no scene does it here; a refill takes its price from this system.
        lives->coinsSystem = coins;
        return lives;
    }
    static void StoreNext(std::int64_t ms) {
        // Kept as text because milliseconds since 1970 do not fit a 32-bit int.
        Settings::SetString(LivesSystem::NextLifeTimeKey, std::to_string(ms));
    }
    static std::int64_t StoredNext() {
        // Throws if nothing readable is stored, so it is for use after a countdown has written the
        // value.
        return std::stoll(Settings::GetString(LivesSystem::NextLifeTimeKey));
    }
    CoinsSystem* coins = nullptr;
};

constexpr std::int64_t kMinute = 60'000;

// One opening of the game: what was stored, when it is opened, and the lives and countdown
// expected after the catch-up.
struct CatchUpCase {
    const char* name;
    int storedLives;
    std::optional<std::string> next;  // stored "next_life_time"
    std::int64_t openedAt;            // ms offset from noon
    int lives;                        // after the catch-up
    std::optional<int> countdown;     // seconds, or none running
};

TEST_F(LivesSystemTest, CatchUpAtFirstSubscription) {
    const std::string noon = std::to_string(kNoon);
    // Once the arrival has passed, one life is paid plus one for each full 300 s since. Seven
    // minutes late is 420 s: 1 + 1 lives, 18 to 20, and at the cap no countdown runs. Three
    // minutes late pays one and leaves 300 - 180 = 120 s. With the clock a day back the wait would
    // be over 86,400 s, so it is cut to one period; a missing or unreadable arrival also gives a
    // full one.
    const std::vector<CatchUpCase> cases = {
        {"three minutes late", 18, noon, 3 * kMinute, 19, 120},
        {"seven minutes late", 18, noon, 7 * kMinute, 20, std::nullopt},
        {"exactly due", 18, noon, 0, 19, 300},
        {"one period late", 10, noon, 5 * kMinute, 12, 300},
        {"not yet due", 18, noon, -2 * kMinute, 18, 120},
        {"clock moved back a day", 18, noon, -24 * 60 * kMinute, 18, 300},
        {"no arrival stored", 18, std::nullopt, 0, 18, 300},
        {"unreadable arrival", 18, std::string("12:00"), 0, 18, 300},
        {"full lives ignore the arrival", 20, noon, 60 * kMinute, 20, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::DeleteAll();
        Settings::SetInt(LivesSystem::LivesKey, c.storedLives);
        if (c.next) Settings::SetString(LivesSystem::NextLifeTimeKey, *c.next);
        nowMs = kNoon + c.openedAt;
        // A new system per case, as the catch-up runs once in each. Those of earlier cases remain
        // in the world, but no frame is stepped here, so their countdowns do not touch the store.
        LivesSystem* lives = MakeSystem();

        std::optional<double> updated;
        std::optional<int> finished;
        // Subscribe reports the state before it returns: the seconds left if a countdown runs,
        // otherwise the number of lives. That is why both results can be checked without a frame.
        lives->Subscribe([&](double left, int) { updated = left; }, [&](int n) { finished = n; });

        EXPECT_EQ(lives->lives(), c.lives);
        EXPECT_EQ(Settings::GetInt(LivesSystem::LivesKey), c.lives);
        EXPECT_EQ(lives->runningCountdown, c.countdown.has_value());
        if (c.countdown) {
            EXPECT_DOUBLE_EQ(lives->timeSpan, *c.countdown);
            ASSERT_TRUE(updated);
            EXPECT_DOUBLE_EQ(*updated, *c.countdown);
            // For three minutes late this is noon + 180 s + 120 s, five minutes past noon: the
            // original rhythm is kept.
            EXPECT_EQ(StoredNext(), nowMs + *c.countdown * 1000);
        } else {
            ASSERT_TRUE(finished);
            EXPECT_EQ(*finished, c.lives);
        }
    }
}

TEST_F(LivesSystemTest, CatchUpRunsOnlyOncePerRun) {
    Settings::SetInt(LivesSystem::LivesKey, 18);
    StoreNext(kNoon);
    nowMs = kNoon + 3 * kMinute;
    LivesSystem* lives = MakeSystem();
    // Empty callbacks are accepted, so they have to be skipped when there is something to report.
    lives->Subscribe({}, {});
    lives->Subscribe({}, {});
    EXPECT_EQ(lives->lives(), 19);
}

TEST_F(LivesSystemTest, EntryCheckPaysEachLevelOnce) {
    LivesSystem* lives = MakeSystem();
    Settings::SetInt(LivesSystem::LivesKey, 1);

    EXPECT_TRUE(lives->GetCanLevelLives(0));
    EXPECT_EQ(lives->lives(), 0);
    // The default of 1 makes a missing key fail; a stored 0 marks the level as paid.
    EXPECT_EQ(Settings::GetInt(LivesSystem::LevelKey(0), 1), 0);
    EXPECT_TRUE(lives->runningCountdown);

    // Paid already: re-entering with zero lives is allowed and free.
    EXPECT_TRUE(lives->GetCanLevelLives(0));
    EXPECT_EQ(lives->lives(), 0);

    // Unpaid with zero lives: refused, nothing changes.
    EXPECT_FALSE(lives->GetCanLevelLives(1));
    EXPECT_EQ(lives->lives(), 0);
    EXPECT_FALSE(Settings::HasKey(LivesSystem::LevelKey(1)));
}

TEST_F(LivesSystemTest, CountdownRegeneratesOnBothSidesOfTheBoundary) {
    Settings::SetInt(LivesSystem::LivesKey, 20);
    LivesSystem* lives = MakeSystem();
    std::vector<int> finishes;
    lives->Subscribe({}, [&](int n) { finishes.push_back(n); });
    // Drops the report that Subscribe itself made at full lives, so that only later ones count.
    finishes.clear();

    ASSERT_TRUE(lives->GetCanLevelLives(0));
    EXPECT_EQ(lives->lives(), 19);
    // Leaving the cap starts the countdown, with a full period of 300,000 ms.
    EXPECT_EQ(StoredNext(), kNoon + 300'000);

    Wait(298.5);
    EXPECT_EQ(lives->lives(), 19);
    EXPECT_TRUE(lives->runningCountdown);
    // Rewritten each tick: always the arrival of the next life, in whole seconds.
    EXPECT_NEAR(static_cast<double>(StoredNext() - nowMs) / 1000, 1.5, 1.01);

    Wait(2.0);
    EXPECT_EQ(lives->lives(), 20);
    EXPECT_FALSE(lives->runningCountdown);
    ASSERT_FALSE(finishes.empty());
    EXPECT_EQ(finishes.back(), 20);
}

TEST_F(LivesSystemTest, CountdownRestartsWhileBelowTheCap) {
    Settings::SetInt(LivesSystem::LivesKey, 10);
    LivesSystem* lives = MakeSystem();
    lives->StartCountdown(5);
    // Half a second past the end: the life is paid and a fresh 300 s has begun, with the tolerance
    // covering what has already run.
    Wait(5.5);
    EXPECT_EQ(lives->lives(), 11);
    EXPECT_TRUE(lives->runningCountdown);
    EXPECT_NEAR(lives->timeSpan, 300, 1.1);
}

TEST_F(LivesSystemTest, LongStallWithTheGameOpenPaysEveryPeriod) {
    Settings::SetInt(LivesSystem::LivesKey, 10);
    LivesSystem* lives = MakeSystem();
    lives->StartCountdown(300);
    // Only the wall clock moves, and a single frame follows, so the countdown cannot be adding up
    // frame times. 1000 s is three periods and 100 s over: 10 + 3 = 13 lives, with 300 - 100 = 200
    // s left.
    nowMs += 1000 * 1000;  // the machine slept for 1000 s
    world.Step(1.0f / 60);
    EXPECT_EQ(lives->lives(), 13);
    EXPECT_TRUE(lives->runningCountdown);
    EXPECT_NEAR(lives->timeSpan, 200, 0.01);
    EXPECT_EQ(StoredNext(), nowMs + 200'000);
}

TEST_F(LivesSystemTest, RewardLivesStopAtTheCap) {
    Settings::SetInt(LivesSystem::LivesKey, 18);
    LivesSystem* lives = MakeSystem();
    EXPECT_TRUE(lives->AddLife(1));
    EXPECT_EQ(lives->lives(), 19);
    EXPECT_TRUE(lives->runningCountdown);
    // 19 + 5 would be 24; the count stops at 20, the call returns false and the countdown ends.
    EXPECT_FALSE(lives->AddLife(5));
    EXPECT_EQ(lives->lives(), 20);
    EXPECT_FALSE(lives->runningCountdown);
}

TEST_F(LivesSystemTest, RefillTakesCoinsToNoLessThanZero) {
    Settings::SetInt(LivesSystem::LivesKey, 3);
    Settings::SetInt(CoinsSystem::CoinsKey, 100);
    LivesSystem* lives = MakeSystem();
    lives->StartCountdown(300);
    // The refill goes through with only 100 coins, and the balance ends at 0, not below.
    lives->RefillLives();
    EXPECT_EQ(lives->lives(), 20);
    EXPECT_EQ(coins->coins(), 0);
    EXPECT_FALSE(lives->runningCountdown);
}

TEST_F(LivesSystemTest, UnsubscribedCallbacksAreNotCalled) {
    Settings::SetInt(LivesSystem::LivesKey, 19);
    LivesSystem* lives = MakeSystem();
    int calls = 0;
    const int id = lives->Subscribe([&](double, int) { ++calls; }, [&](int) { ++calls; });
    // Subscribe has already called back once with the current state; that call is not what is
    // tested.
    calls = 0;
    lives->Unsubscribe(id);
    lives->AddLife();
    EXPECT_EQ(calls, 0);
}

}  // namespace
