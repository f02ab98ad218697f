/*
 * Checks that the coin balance lives in the settings store under one key, that a change is written
 * there and passed to subscribers as the new total, and that the total stays between 0 and the
 * largest int.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/platform/Settings.h"
#include "game/CoinsSystem.h"
#include "tests/game/GameTestSupport.h"

namespace {

class CoinsSystemTest : public ::testing::Test, public game_test::WorldFixture {
protected:
    CoinsSystem* coins = world.CreateGameObject("Main")->AddComponent<CoinsSystem>();
};

TEST_F(CoinsSystemTest, ChangesAreStoredAndAnnounced) {
    engine::Settings::SetInt(CoinsSystem::CoinsKey, 1000);
    std::vector<int> seen;
    const int id = coins->Subscribe([&](int c) { seen.push_back(c); });

    coins->BuyCoins(20);
    coins->SpendCoins(300);
    EXPECT_EQ(engine::Settings::GetInt(CoinsSystem::CoinsKey), 720);
    // Subscribers get the resulting balance, not the amount: 1000 + 20 = 1020, then 1020 - 300 =
    // 720.
    EXPECT_EQ(seen, (std::vector<int>{1020, 720}));

    coins->Unsubscribe(id);
    coins->BuyCoins(1);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CoinsSystemTest, BalanceStaysWithinBounds) {
    engine::Settings::SetInt(CoinsSystem::CoinsKey, 100);
    coins->SpendCoins(300);
    EXPECT_EQ(coins->coins(), 0);

    coins->BuyCoins(-50);  // not a way to spend
    EXPECT_EQ(coins->coins(), 0);

    // One below the limit, so a plain sum with 10 would overflow.
    engine::Settings::SetInt(CoinsSystem::CoinsKey, std::numeric_limits<int>::max() - 1);
    coins->BuyCoins(10);
    EXPECT_EQ(coins->coins(), std::numeric_limits<int>::max());
}

}  // namespace
