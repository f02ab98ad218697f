/*
 * Checks that the marker on the home screen's wheel button follows the number of turns left.
 */
#include <gtest/gtest.h>

#include "tests/game/MainSceneFixture.h"
#include "ui/windows/Redtips.h"

namespace {

class RedtipsTest : public game_test::MainSceneFixture {};

TEST_F(RedtipsTest, TheWheelMarkerShowsExactlyWhileTurnsAreLeft) {
    auto* tips = home->WheelBtn->gameObject()->GetComponent<Redtips>();
    ASSERT_NE(tips, nullptr);
    GameplayConstants::isOpenWheel = true;  // the wheel button is shown
    // Going 0, 2, 0 tests both the appearing and the disappearing.
    for (int turns : {0, 2, 0}) {
        main->wheelCount = turns;
        Wait(0.05);
        EXPECT_EQ(tips->marker->activeSelf(), turns > 0) << turns;
    }
    // Global, so switched back for later tests.
    GameplayConstants::isOpenWheel = false;
}

}  // namespace
