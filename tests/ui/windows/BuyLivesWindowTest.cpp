/*
 * Checks the lives bar, the refill window and the countdown they both show. Using up a life starts
 * the countdown, and the bar's button opens the window only while lives are below the cap. Some
 * tests write num_lives straight into the settings to set up a state without playing.
 */
#include <gtest/gtest.h>

#include "ad/PuzzleADManager.h"
#include "engine/platform/Settings.h"
#include "game/LivesSystem.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/windows/BuyLivesBar.h"
#include "ui/windows/BuyLivesWindow.h"

using engine::Settings;

namespace {

class BuyLivesWindowTest : public game_test::MainSceneFixture {
protected:
    BuyLivesBar* HomeBar() { return home->gameObject()->GetComponentInChildren<BuyLivesBar>(); }
    BuyLivesWindow* Window() {
        return dynamic_cast<BuyLivesWindow*>(ShownWindow(WindowType::BuyLivesWindow));
    }
};

TEST_F(BuyLivesWindowTest, TextsFollowTheCountdown) {
    // 125.7 s is 2 min 5 s: fractions are dropped, not rounded, so 59.99 gives 00:59 below, and a
    // negative time shows as zero.
    EXPECT_EQ(BuyLivesWindow::ProgressText(125.7),
              "还需要<color=#DA2A01>02分05</color>秒自动增加一点体力");
    EXPECT_EQ(BuyLivesBar::FormatTime(59.99), "00:59");
    EXPECT_EQ(BuyLivesBar::FormatTime(-3), "00:00");

    BuyLivesBar* bar = HomeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->numLivesText->text, "20");
    EXPECT_EQ(bar->timeToNextLifeText->text, "<size=70>已满</size>");

    ASSERT_TRUE(main->LevelLives());
    EXPECT_EQ(bar->numLivesText->text, "19");
    EXPECT_EQ(bar->timeToNextLifeText->text, "05:00");
    ASSERT_TRUE(Click(bar->buyButton));
    BuyLivesWindow* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Lives->text, "19/20");
    // 300 - 1.5 = 298.5 s remain, shown as 04:58. The window must agree with the bar.
    Wait(1.5);
    EXPECT_EQ(bar->timeToNextLifeText->text, "04:58");
    EXPECT_EQ(w->Recoverprogress->text, BuyLivesWindow::ProgressText(298.5));
}

TEST_F(BuyLivesWindowTest, FullLivesAreRefusedWithATip) {
    ASSERT_TRUE(Click(HomeBar()->buyButton));
    EXPECT_EQ(Tip(), "体力已满");
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(BuyLivesWindowTest, WithoutAVideoNothingIsRefilled) {
    Settings::SetInt("num_lives", 3);
    OpenWindow(WindowType::BuyLivesWindow);
    BuyLivesWindow* w = Window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Click(w->ADRecover));
    EXPECT_EQ(PuzzleADManager::Instance()->failedShowCount, 1);
    EXPECT_EQ(Tip(), "视频还没准备好，请稍后再试");
    EXPECT_EQ(Settings::GetInt("num_lives"), 3);
    EXPECT_NE(Window(), nullptr);

    Wait(2);
    Settings::SetInt("num_lives", 20);
    // The cap is tested before the video: with 20 lives the same button in the still open window
    // gives the full tip instead of the not-ready one.
    ASSERT_TRUE(Click(w->ADRecover));
    EXPECT_EQ(Tip(), "体力已满");
}

}  // namespace
