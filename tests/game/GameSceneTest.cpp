/*
 * Drives the puzzle screen from the home screen by clicks and checks its slide-in, the hiding of
 * the home screen beneath it, replay, leaving after the last tile, and the advertisement hook. The
 * tests step game time to points just before and just after a change, so their waits depend on the
 * screen's own wait and slide times. The level number, coins and lives are read from the main
 * object or the settings store, to show what leaving or replaying really changed.
 */
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "game/CoinsSystem.h"
#include "game/GameScene.h"
#include "game/Main.h"
#include "puzzle/IdiomManager.h"
#include "tests/game/MainSceneFixture.h"

namespace {

class GameSceneTest : public game_test::MainSceneFixture {
protected:
    GameScene* scene() { return screens->gameScene.Get(); }
    // Height above the resting place. It means something only after boardRest has been set from
    // the panel at rest, as the slide-in test does before its first click.
    float BoardOffset() { return scene()->boardPanel->transform().localPosition.y - boardRest; }
    float boardRest = 0;
};

TEST_F(GameSceneTest, PanelsSlideInAfterTheWaitFirstAndLaterOpenings) {
    boardRest = scene()->boardPanel->transform().localPosition.y;
    const float trayRest = scene()->trayPanel->transform().localPosition.y;
    ASSERT_TRUE(Click(home->start));
    // The click puts the panels off their places at once: the board 1500 above, the tray 1000
    // below.
    EXPECT_FLOAT_EQ(BoardOffset(), 1500);
    EXPECT_FLOAT_EQ(scene()->trayPanel->transform().localPosition.y - trayRest, -1000);
    EXPECT_EQ(scene()->Level->text, "第1关");
    Wait(0.45);
    EXPECT_FLOAT_EQ(BoardOffset(), 1500);  // still waiting
    // 1.35 s in all, just past the 0.5 s wait and 0.8 s slide.
    Wait(0.9);
    EXPECT_NEAR(BoardOffset(), 0, 0.01);
    EXPECT_NEAR(scene()->trayPanel->transform().localPosition.y, trayRest, 0.01);

    ASSERT_TRUE(Click(scene()->Home));
    EXPECT_FALSE(PuzzleOpen());
    EXPECT_TRUE(home->start->interactable());
    ASSERT_TRUE(Click(home->start));
    // Later openings wait only half as long: at 0.2 s the board has not moved, and at 1.1 s the
    // slide, due to end at 1.05 s, is over.
    EXPECT_FLOAT_EQ(scene()->wait, 0.25f);
    Wait(0.2);
    EXPECT_FLOAT_EQ(BoardOffset(), 1500);
    Wait(0.9);
    EXPECT_NEAR(BoardOffset(), 0, 0.01);
}

// The home screen lies under the puzzle screen: hidden once the slide-in has ended
// (0.5 s wait + 0.8 s slide), shown again when the puzzle screen closes, and never
// hidden by a slide that closing cut short.
TEST_F(GameSceneTest, HomeScreenIsHiddenOnlyWhileTheSlidInPuzzleScreenCoversIt) {
    engine::GameObject* homeScreen = screens->homeScreen.Get();
    ASSERT_TRUE(Click(home->start));
    Wait(1.25);
    EXPECT_TRUE(homeScreen->activeSelf()) << "still sliding";
    Wait(0.1);
    EXPECT_FALSE(homeScreen->activeSelf());

    ASSERT_TRUE(Click(scene()->Home));
    EXPECT_TRUE(homeScreen->activeSelf());
    EXPECT_TRUE(home->start->interactable());

    ASSERT_TRUE(Click(home->start));
    // This is a second opening with a 0.25 s wait, so the slide is about 0.25 s into its 0.8 s.
    // The 1.0 s waited after closing goes past its planned end, where a slide left running would
    // hide the home screen.
    Wait(0.5);  // mid-slide
    ASSERT_TRUE(Click(scene()->Home));
    Wait(1.0);
    EXPECT_TRUE(homeScreen->activeSelf());
}

TEST_F(GameSceneTest, ReplayRebuildsTheLevelForFreeUntilItIsSolved) {
    EnterLevel();
    const int lives = engine::Settings::GetInt("num_lives");
    FillManager* fill = FillManager::Instance;
    // Place one right tile, then replay: the blank is open again.
    Grid* first = fill->curSelectedGrids;
    for (FillGrid* t : fill->fillNodes)
        if (t->isUsed && t->wordChar == first->wordChar) {
            // The result is not asserted here; a click that placed nothing would leave no tile to
            // return, and the count below would miss its extra one.
            Click(t);
            break;
        }
    Wait(0.2);
    auto visibleTiles = [fill] {
        int n = 0;
        // A placed tile is inactive but still in use, so both flags are needed to count what is
        // left in the tray.
        for (FillGrid* t : fill->fillNodes) n += t->isUsed && t->gameObject()->activeSelf();
        return n;
    };
    const int before = visibleTiles();
    ASSERT_TRUE(Click(scene()->Again));
    EXPECT_EQ(visibleTiles(), before + 1);  // the placed tile is back in the tray
    // A fillId of -1 marks a blank that holds no tile.
    for (Grid* g : fill->selectedGrids) EXPECT_EQ(g->fillId, -1);
    EXPECT_EQ(engine::Settings::GetInt("num_lives"), lives);

    SolveLevel();
    const Level* solved = IdiomManager::Instance->GetLevel();
    // Called directly instead of through a click, so the handler's own check is tested and not
    // whether the button can be reached.
    scene()->AgainHandler();
    EXPECT_EQ(IdiomManager::Instance->GetLevel(), solved);  // nothing rebuilt
}

TEST_F(GameSceneTest, HomeBetweenTheLastTileAndTheLevelEndWindowKeepsTheLevel) {
    EnterLevel();
    const int coins = main->coinsSystem->coins();
    FillManager* fill = FillManager::Instance;
    while (!fill->CheckGameOver()) {
        Grid* cur = fill->curSelectedGrids;
        ASSERT_NE(cur, nullptr);
        for (FillGrid* t : fill->fillNodes)
            if (t->isUsed && t->gameObject()->activeSelf() && t->wordChar == cur->wordChar) {
                ASSERT_TRUE(Click(t));
                break;
            }
    }
    ASSERT_TRUE(Click(scene()->Home));
    Wait(5.0);
    EXPECT_EQ(main->levelId, 1);
    EXPECT_EQ(engine::Settings::GetInt(Main::LevelIdKey), 1);
    // The level is finished in full although its window was not shown: the number goes from 0 to
    // 1, and its two idioms are paid once.
    EXPECT_EQ(main->coinsSystem->coins(), coins + Main::kCoinsPerIdiom * 2);
    EXPECT_EQ(ShownWindow(WindowType::GameEndWindow), nullptr);
    EnterLevel();
    EXPECT_EQ(scene()->Level->text, "第2关");
}

TEST_F(GameSceneTest, TheLevelAfterAnAdvanceShowsTheAdBubble) {
    int shown = 0;
    main->hooks.showAdBubble = [&shown] { ++shown; };
    EnterLevel();
    EXPECT_EQ(shown, 0);
    // Set by hand to stand for an advance. Starting the board uses the flag up, so one advance
    // shows the bubble once.
    GameplayConstants::nextLevel = true;
    scene()->StartFillingGame();
    EXPECT_FALSE(GameplayConstants::nextLevel);
    EXPECT_EQ(shown, 1);
}

}  // namespace
