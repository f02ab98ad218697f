/*
 * Checks how a coin total is written, first through the formatter alone and then on the home
 * screen's bar, which must follow a change at once, without a frame being run.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/CoinsSystem.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/windows/BuyCoinsBar.h"

namespace {

TEST(BuyCoinsBarFormat, GroupsDigitsWithoutDecimals) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-4500, "-4,500"}};
    for (auto [value, text] : cases) EXPECT_EQ(BuyCoinsBar::FormatCoins(value), text);
}

class BuyCoinsBarTest : public game_test::MainSceneFixture {};

TEST_F(BuyCoinsBarTest, ShowsEveryChange) {
    auto* bar = home->gameObject()->GetComponentInChildren<BuyCoinsBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->numCoinsText->text, "1,000");
    // The bar starts at 1,000, so adding 12,345 must show 13,345.
    main->coinsSystem->BuyCoins(12345);
    EXPECT_EQ(bar->numCoinsText->text, "13,345");
}

}  // namespace
