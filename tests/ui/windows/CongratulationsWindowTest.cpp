/*
 * Steps through the timed celebration and checks what the confirm button does. The animation runs
 * on the scene's clock, so the waits in a test add up and each check belongs to one moment of the
 * sequence. Confirming runs the action carried in the window data, if there is one, and then
 * closes the window.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/windows/CongratulationsWindow.h"

namespace {

class CongratulationsWindowTest : public game_test::MainSceneFixture {
protected:
    CongratulationsWindow* Window() {
        return dynamic_cast<CongratulationsWindow*>(ShownWindow(WindowType::CongratulationsWindow));
    }
};

TEST_F(CongratulationsWindowTest, CelebrationPlaysInOrderAndConfirmRunsTheAction) {
    int promoted = 0;
    CongratulationsWindowData data([&] { ++promoted; });
    UIManager::Instance()->ShowWindow(WindowType::CongratulationsWindow, &data);
    CongratulationsWindow* w = Window();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Congratulations.size(), 4u);
    EXPECT_FLOAT_EQ(w->Title->transform().localScale.x, 0);
    EXPECT_FALSE(w->Congratulations[0]->gameObject()->activeSelf());
    // The characters start hidden at three times their size, before any time has passed.
    EXPECT_FLOAT_EQ(w->Congratulations[0]->transform().localScale.x, 3);

    Wait(0.58);  // 0.3 s wait, banner grown in 0.25 s; the first character comes at 0.6 s
    EXPECT_NEAR(w->Title->transform().localScale.x, 1, 0.01);
    EXPECT_FALSE(w->Congratulations[0]->gameObject()->activeSelf());
    // At 0.68 s in total the first character is out and the second is still to come.
    Wait(0.1);
    EXPECT_TRUE(w->Congratulations[0]->gameObject()->activeSelf());
    EXPECT_FALSE(w->Congratulations[1]->gameObject()->activeSelf());
    Wait(1.0);  // all four shown, pulse running
    EXPECT_TRUE(w->Congratulations[3]->gameObject()->activeSelf());
    EXPECT_NEAR(w->Congratulations[0]->color.a, 1.0f, 0.01f);
    EXPECT_FALSE(w->levelupstars->activeSelf());
    // At 2.68 s in total the ring, the stars and the full-size confirm button must all be there.
    Wait(1.0);
    EXPECT_TRUE(w->levelupring->activeSelf());
    EXPECT_TRUE(w->levelupstars->activeSelf());
    EXPECT_NEAR(w->ConfirmBtn->transform().localScale.x, 1, 0.01);

    ASSERT_TRUE(Click(w->ConfirmBtn));
    EXPECT_EQ(promoted, 1);
    EXPECT_FALSE(w->levelupstars->activeSelf());
    Wait(0.3);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(CongratulationsWindowTest, ConfirmWithoutAnActionOnlyCloses) {
    // A null action is allowed: Confirm must skip the call and still close the window.
    CongratulationsWindowData data(nullptr);
    UIManager::Instance()->ShowWindow(WindowType::CongratulationsWindow, &data);
    CongratulationsWindow* w = Window();
    ASSERT_NE(w, nullptr);
    w->Confirm();
    Wait(0.3);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(CongratulationsWindowTest, TheHomePromotionButtonOpensItAndConfirmPromotes) {
    int owner = 0;
    std::vector<int> promoted;
    // The address of owner identifies this subscriber. The callback collects levels, so a second
    // promotion would show up as an extra entry.
    main->SubscribeUpgrade(&owner, [&](int level) { promoted.push_back(level); });
    home->OpenUpgrade();
    EXPECT_TRUE(home->Upgrade->gameObject()->activeSelf());
    ASSERT_TRUE(Click(home->Upgrade));
    Wait(0.6);
    EXPECT_FALSE(home->Upgrade->gameObject()->activeSelf());
    ASSERT_NE(Window(), nullptr);
    // Longer than the 2.68 s after which the confirm button is known to be full size, so the click
    // can reach it.
    Wait(3.5);
    ASSERT_TRUE(Click(Window()->ConfirmBtn));
    // Exactly one promotion, reported with level 0.
    EXPECT_EQ(promoted, std::vector<int>{0});
}

}  // namespace
