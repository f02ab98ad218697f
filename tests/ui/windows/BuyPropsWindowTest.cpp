/*
 * Covers the shop that sells hints for coins or for a video. Pressing the hint button with none
 * left opens it, and a purchase changes the stored coin and hint counts and then the button's
 * text. The tests write those counts into the settings first, so each starts from known numbers.
 */
#include <gtest/gtest.h>

#include "ad/PuzzleADManager.h"
#include "engine/platform/Settings.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/windows/BuyBoosterButton.h"
#include "ui/windows/BuyPropsWindow.h"

using engine::Settings;

namespace {

class BuyPropsWindowTest : public game_test::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        EnterLevel();
        hint = world.FindObjectOfType<BuyBoosterButton>();
        ASSERT_NE(hint, nullptr);
    }
    BuyPropsWindow* Window() {
        return dynamic_cast<BuyPropsWindow*>(ShownWindow(WindowType::BuyPropsWindow));
    }
    BuyBoosterButton* hint = nullptr;
};

TEST_F(BuyPropsWindowTest, NoHintsLeftOpensTheShopWhereCoinsBuyOne) {
    Settings::SetInt("num_boosters_Tips", 0);
    ASSERT_TRUE(Click(hint->Pressed));
    Wait(0.6);
    BuyPropsWindow* w = Window();
    ASSERT_NE(w, nullptr);
    // The window knows which button opened it, and that button's text is the one checked after the
    // purchase.
    EXPECT_EQ(w->buyButton.Get(), hint);

    Settings::SetInt("num_coins", 1000);
    ASSERT_TRUE(Click(w->coinBuyBtn));
    // One hint costs 300 coins: 1000 - 300 = 700.
    EXPECT_EQ(Settings::GetInt("num_coins"), 700);
    EXPECT_EQ(Settings::GetInt("num_boosters_Tips"), 1);
    EXPECT_EQ(hint->amountText->text, "提示x1");
    Wait(0.3);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(BuyPropsWindowTest, TooFewCoinsBuysNothingAndCloses) {
    Settings::SetInt("num_boosters_Tips", 0);
    // One coin short of the price of 300. Neither count may change, but the window still closes.
    Settings::SetInt("num_coins", 299);
    OpenWindow(WindowType::BuyPropsWindow);
    ASSERT_TRUE(Click(Window()->coinBuyBtn));
    EXPECT_EQ(Tip(), "元宝不足");
    EXPECT_EQ(Settings::GetInt("num_coins"), 299);
    EXPECT_EQ(Settings::GetInt("num_boosters_Tips"), 0);
    Wait(0.3);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(BuyPropsWindowTest, WithoutAVideoNoHintIsGiven) {
    Settings::SetInt("num_boosters_Tips", 0);
    OpenWindow(WindowType::BuyPropsWindow);
    ASSERT_TRUE(Click(Window()->adBuyBtn));
    // The failed attempt is counted even though nothing is granted.
    EXPECT_EQ(PuzzleADManager::Instance()->failedShowCount, 1);
    EXPECT_EQ(Tip(), "视频还没准备好，请稍后再试");
    EXPECT_EQ(Settings::GetInt("num_boosters_Tips"), 0);
}

}  // namespace
