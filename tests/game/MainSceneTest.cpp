#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "game/MainScene.h"
#include "tests/game/MainSceneFixture.h"

using engine::Settings;

namespace {

class MainSceneTest : public game_test::MainSceneFixture {};

TEST_F(MainSceneTest, StartWithNoLivesShowsTheTipAndStaysHome) {
    Settings::SetInt("num_lives", 0);
    ASSERT_TRUE(Click(home->start));
    EXPECT_EQ(Tip(), "体力不足");
    EXPECT_FALSE(PuzzleOpen());
    EXPECT_TRUE(home->start->interactable());
}

TEST_F(MainSceneTest, APaidLevelOpensWithZeroLivesAndCostsNothing) {
    Settings::SetInt("num_level_0", 0);
    Settings::SetInt("num_lives", 0);
    ASSERT_TRUE(Click(home->start));
    EXPECT_TRUE(PuzzleOpen());
    EXPECT_EQ(Settings::GetInt("num_lives"), 0);
    EXPECT_FALSE(home->start->interactable());
}

TEST_F(MainSceneTest, RankingsNeedAPlayerId) {
    GameplayConstants::isOpenRank = true;
    Wait(0.05);
    GameplayConstants::PlayId = -1;
    ASSERT_TRUE(Click(home->RankBtn));
    EXPECT_EQ(Tip(), "网络异常请稍后重试");
}

TEST_F(MainSceneTest, FeatureSwitchesShowTheirButtons) {
    GameplayConstants::isOpenWheel = false;
    GameplayConstants::isOpenRank = true;
    Wait(0.05);
    EXPECT_FALSE(home->WheelBtn->gameObject()->activeSelf());
    EXPECT_TRUE(home->RankBtn->gameObject()->activeSelf());
    GameplayConstants::isOpenWheel = true;
    GameplayConstants::isOpenRank = false;
    Wait(0.05);
    EXPECT_TRUE(home->WheelBtn->gameObject()->activeSelf());
    EXPECT_FALSE(home->RankBtn->gameObject()->activeSelf());
    GameplayConstants::isOpenWheel = false;
}

TEST_F(MainSceneTest, SettingsButtonTogglesThePopup) {
    ASSERT_NE(home->settingPopup, nullptr);
    ASSERT_TRUE(Click(home->setting));
    EXPECT_TRUE(home->settingPopup->activeSelf());
    home->setting->Press();
    EXPECT_FALSE(home->settingPopup->activeSelf());
}

}  // namespace
