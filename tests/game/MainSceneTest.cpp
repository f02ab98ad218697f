/*
 * Drives the home screen of a loaded main scene by clicking its buttons, then reads back tips,
 * active flags and stored settings. The fixture has already accepted the consent panel when a test
 * body starts, so clicks reach the home screen. Feature switches are plain statics, so those tests
 * step some frames before looking at the buttons. The last test attaches a renderer to the same
 * world and counts the frames it presents.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "game/MainScene.h"
#include "tests/game/MainSceneFixture.h"

using engine::Settings;

namespace {

class MainSceneTest : public game_test::MainSceneFixture {};

TEST_F(MainSceneTest, StartWithNoLivesShowsTheTipAndStaysHome) {
    // Nothing has marked level 0 as paid, so the start button needs a life here and finds none.
    Settings::SetInt("num_lives", 0);
    ASSERT_TRUE(Click(home->start));
    EXPECT_EQ(Tip(), "体力不足");
    EXPECT_FALSE(PuzzleOpen());
    EXPECT_TRUE(home->start->interactable());
}

TEST_F(MainSceneTest, APaidLevelOpensWithZeroLivesAndCostsNothing) {
    // A stored 0 means the level is already paid for, the same value that LevelLives leaves
    // behind. Entry then skips the charge, so zero lives is enough.
    Settings::SetInt("num_level_0", 0);
    Settings::SetInt("num_lives", 0);
    ASSERT_TRUE(Click(home->start));
    EXPECT_TRUE(PuzzleOpen());
    EXPECT_EQ(Settings::GetInt("num_lives"), 0);
    EXPECT_FALSE(home->start->interactable());
}

TEST_F(MainSceneTest, RankingsNeedAPlayerId) {
    GameplayConstants::isOpenRank = true;
    // The button must be on screen before the click, and it follows the switch only once frames
    // have run.
    Wait(0.05);
    GameplayConstants::PlayId = -1;
    ASSERT_TRUE(Click(home->RankBtn));
    EXPECT_EQ(Tip(), "网络异常请稍后重试");
}

TEST_F(MainSceneTest, FeatureSwitchesShowTheirButtons) {
    // The two switches get opposite values and are then swapped, so each button is seen both shown
    // and hidden.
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
    // The switch is a static that outlives the scene, and TearDown does not touch it.
    GameplayConstants::isOpenWheel = false;
}

TEST_F(MainSceneTest, SettingsButtonTogglesThePopup) {
    ASSERT_NE(home->settingPopup, nullptr);
    ASSERT_TRUE(Click(home->setting));
    EXPECT_TRUE(home->settingPopup->activeSelf());
    home->setting->Press();
    EXPECT_FALSE(home->settingPopup->activeSelf());
}

// The home screen with nothing moving presents no frames, while the world's frames and
// its clocks run on; a tip (a tween), a click and a routine each make it present
// again until the screen is still once more.
TEST_F(MainSceneTest, AnIdleHomeScreenPresentsNoFramesUntilSomethingChanges) {
    auto renderer = engine::CreateNullRenderer(540, 960);
    // The hook draws into a renderer local to this test, while the world lives on into TearDown,
    // so it is removed at the end.
    const int hook = engine::UiRenderer::Attach(world, *renderer);
    Wait(3.0);  // the consent panel's fade and everything else settle
    auto presentedDuring = [&](double seconds) {
        const long long before = renderer->stats().frames;
        Wait(seconds);
        return renderer->stats().frames - before;
    };
    // Two seconds at 60 steps a second make the 120 frames expected below, even though none is
    // presented.
    const long long frames = world.time().frameCount;
    const double time = world.time().time;
    EXPECT_EQ(presentedDuring(2.0), 0);
    EXPECT_EQ(world.time().frameCount, frames + 120);
    EXPECT_NEAR(world.time().time, time + 2.0, 1e-6);

    TipsManager::Instance()->ShowTips("体力不足");
    // Half a second is about 30 steps; more than 10 presented means real movement, not a single
    // redraw.
    EXPECT_GT(presentedDuring(0.5), 10) << "the tip moves";
    Wait(5.0);
    EXPECT_EQ(presentedDuring(1.0), 0) << "the tip is gone";

    ASSERT_TRUE(Click(home->setting));
    EXPECT_GE(presentedDuring(0.1), 1) << "the popup opened";
    EXPECT_EQ(presentedDuring(1.0), 0);

    int fired = 0;
    // The object and counter are parameters, not captures: a coroutine keeps its parameters in its
    // own frame, but captures stay in the lambda object.
    auto blink = [](engine::GameObject* go, int& count) -> engine::Routine {
        co_await engine::WaitForSeconds(0.5f);
        go->SetActive(false);
        ++count;
    };
    home->StartRoutine(blink(home->settingPopup, fired));
    // The routine sleeps until 0.5 s. The first 0.45 s must present nothing, and the next 0.1 s
    // crosses the deadline and presents exactly one frame.
    EXPECT_EQ(presentedDuring(0.45), 0);
    EXPECT_EQ(presentedDuring(0.1), 1) << "the routine hid the popup on time";
    EXPECT_EQ(fired, 1);
    world.RemoveFrameHook(hook);
}

}  // namespace
