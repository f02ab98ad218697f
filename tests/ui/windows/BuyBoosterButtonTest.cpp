/*
 * Presses the hint button inside a level and checks when a hint is used up. The fixture finds the
 * button and the level's FillManager, and the tests compare the stored num_boosters_Tips count
 * with the state of the current cell. A hint is spent only when there is a current blank to fill.
 */
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/windows/BuyBoosterButton.h"

using engine::Settings;

namespace {

class BuyBoosterButtonTest : public game_test::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        EnterLevel();
        hint = world.FindObjectOfType<BuyBoosterButton>();
        ASSERT_NE(hint, nullptr);
        fill = FillManager::Instance;
    }
    BuyBoosterButton* hint = nullptr;
    FillManager* fill = nullptr;
};

TEST_F(BuyBoosterButtonTest, AHintPlacesTheCurrentBlanksTileAndCostsOne) {
    EXPECT_EQ(hint->amountText->text, "提示x1");
    Grid* cur = fill->curSelectedGrids;
    ASSERT_NE(cur, nullptr);
    ASSERT_TRUE(Click(hint->Pressed));
    EXPECT_TRUE(cur->isRight);
    EXPECT_EQ(Settings::GetInt("num_boosters_Tips"), 0);
    EXPECT_EQ(hint->amountText->text, "提示x0");
}

TEST_F(BuyBoosterButtonTest, NoCurrentBlankKeepsTheHint) {
    Settings::SetInt("num_boosters_Tips", 2);
    fill->curSelectedGrids = nullptr;
    ASSERT_TRUE(Click(hint->Pressed));
    EXPECT_EQ(Settings::GetInt("num_boosters_Tips"), 2);

    // A current cell that is no longer a blank does not take a hint either.
    ASSERT_TRUE(Click(fill->selectedGrids.front()));
    SolveLevel();
    ASSERT_TRUE(fill->CheckGameOver());
    // Calls the handler directly, so the result does not depend on the button still taking presses
    // after the level is solved.
    hint->PressedHandler();
    EXPECT_EQ(Settings::GetInt("num_boosters_Tips"), 2);
}

}  // namespace
