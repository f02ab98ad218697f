/*
 * Plays fixture levels through the main scene and checks the window that closes them: its reward,
 * idiom list, drop animation, lives bar, hint line and exits. Most tests run EnterLevel, then
 * SolveLevel, then fetch the window with Window(); two open it directly, to watch the drop from
 * its first moment. Results are read from the window and also from what it shares with the rest of
 * the game: the Settings keys, GameplayConstants and the home and puzzle screens.
 */
#include <gtest/gtest.h>

#include "ad/AdManager.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "puzzle/FillManager.h"
#include "puzzle/Grid.h"
#include "puzzle/IdiomManager.h"
#include "puzzle/PinyinHint.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/windows/BuyLivesBar.h"
#include "ui/windows/ExplainItem.h"
#include "ui/windows/GameEndWindow.h"

using engine::Settings;

namespace {

// Edges count as inside, so a rect flush with the border of the outer one passes.
bool Inside(engine::Rect inner, engine::Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The comparisons are strict, so rects that merely touch do not overlap: with x ranges 0 to 10 and
// 10 to 20, 10 < 10 fails.
bool Overlap(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class GameEndWindowTest : public game_test::MainSceneFixture {
protected:
    // Null both when no such window is shown and when the cast fails, so tests use it to check for
    // closing too.
    GameEndWindow* Window() {
        return dynamic_cast<GameEndWindow*>(ShownWindow(WindowType::GameEndWindow));
    }
    // Presses a pending blank for `seconds` through the event system, as a finger does.
    void HoldBlank(double seconds) {
        // front() needs at least one blank still pending, so call this after EnterLevel and before
        // SolveLevel.
        Grid* cell = FillManager::Instance->selectedGrids.front();
        const engine::Rect r = cell->transform().WorldRect();
        // The pointer is injected in screen coordinates, so the centre of the cell's world rect
        // goes through its canvas first.
        const engine::Vector2 at = engine::Canvas::Of(cell->gameObject())
                                       ->WorldToScreen({r.x + r.width / 2, r.y + r.height / 2, 0});
        engine::EventSystem::InjectPointerDown(at);
        // Frames run between press and release; the length of this wait is what tells a hold from
        // a tap.
        Wait(seconds);
        engine::EventSystem::InjectPointerUp(at);
    }
};

TEST_F(GameEndWindowTest, AFiveIdiomLevelPaysTwentyCoinsAndListsItsIdioms) {
    // The saved key and levelId hold 1 for this level while reallevelId holds 2. They are set
    // before EnterLevel so that the right level opens.
    Settings::SetInt(Main::LevelIdKey, 1);  // level 2 of the fixtures has five idioms
    main->levelId = 1;
    main->reallevelId = 2;
    EnterLevel();
    ASSERT_EQ(IdiomManager::Instance->GetWordsCount(), 5);
    // Read before solving, because the reward is already in the balance when the window is
    // examined.
    const int coins = Settings::GetInt("num_coins");
    SolveLevel();

    GameEndWindow* end = Window();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->goldReward, 20);
    EXPECT_EQ(end->GoldRewardText->text, "+20");
    EXPECT_EQ(Settings::GetInt("num_coins"), coins + 20);
    EXPECT_EQ(end->Level->text, "第 2 关");  // the level just solved
    // Solving alone moves the saved level from 1 to 2; no button has been pressed yet.
    EXPECT_EQ(Settings::GetInt(Main::LevelIdKey), 2);
    // The window has a fixed set of kEntries rows. Five idioms leave rows 0 to 4 active and the
    // others switched off.
    ASSERT_EQ(end->explainItems.size(), static_cast<size_t>(GameEndWindow::kEntries));
    for (size_t k = 0; k < end->explainItems.size(); ++k)
        EXPECT_EQ(end->explainItems[k]->gameObject()->activeSelf(), k < 5) << k;
    EXPECT_EQ(end->explainItems[0]->Word->text, "一心一意");
    EXPECT_EQ(end->explainItems[4]->idiomId, 10);
    // The framework leaves this window unscaled; its own drop has finished by now.
    EXPECT_FLOAT_EQ(end->Content->transform().localScale.x, 1.0f);
    EXPECT_NEAR(end->Content->transform().localPosition.y, 0, 0.01);
    EXPECT_FLOAT_EQ(end->fan->fillAmount, 1.0f);
    EXPECT_TRUE(end->overEffect->activeSelf());
}

TEST_F(GameEndWindowTest, TheDropStartsAfterItsWaitAndEndsAfterItsTime) {
    EnterLevel();
    // Open the window at once with the level's data, as the level end does.
    GameEndWindowData data(IdiomManager::Instance->GetWords());
    // The window gets a pointer to data, which stays in scope through all the waits below.
    UIManager::Instance()->ShowWindow(WindowType::GameEndWindow, &data);
    GameEndWindow* end = Window();
    ASSERT_NE(end, nullptr);
    // No frame has run since opening, so the content must already be at its start height, or it
    // would flash in its final place.
    EXPECT_FLOAT_EQ(end->Content->transform().localPosition.y, GameEndWindow::kDropHeight);
    EXPECT_FLOAT_EQ(end->fan->fillAmount, 0.0f);
    Wait(0.08);
    // Still at the start height after 0.08 s: the initial wait has not run out.
    EXPECT_FLOAT_EQ(end->Content->transform().localPosition.y, GameEndWindow::kDropHeight);
    // Now 0.93 s in all. The panel has landed but the fan is still filling, and the effect stays
    // off until a later check at 1.23 s.
    Wait(0.85);
    EXPECT_NEAR(end->Content->transform().localPosition.y, 0, 0.01);
    EXPECT_LT(end->fan->fillAmount, 1.0f);
    EXPECT_FALSE(end->overEffect->activeSelf());
    Wait(0.3);
    EXPECT_FLOAT_EQ(end->fan->fillAmount, 1.0f);
    EXPECT_TRUE(end->overEffect->activeSelf());
    EXPECT_TRUE(MorvikGames::ad::AdManager::Instance()->isShowingNative);
}

// The lives counter belongs to the panel: it drops in with it (never hanging over the
// moving panel or over the dimmed screen behind) and, settled, sits on it clear of the
// entries and buttons even when every entry shows.
TEST_F(GameEndWindowTest, TheLivesBarDropsWithThePanelAndSitsOnIt) {
    EnterLevel();
    // Opened without level data; this test needs just the layout and the motion.
    UIManager::Instance()->ShowWindow(WindowType::GameEndWindow, nullptr);
    GameEndWindow* end = Window();
    ASSERT_NE(end, nullptr);
    engine::GameObject* panel = end->Content->Find("Panel");
    ASSERT_NE(panel, nullptr);
    engine::GameObject* bar = end->buyLivesBar->gameObject();
    engine::GameObject* buy = end->buyLivesBar->buyButton->gameObject();
    // Height of the bar relative to the panel in world space. It stays constant if both move
    // together, whatever the panel's own position.
    auto offset = [&] { return bar->transform().position().y - panel->transform().position().y; };
    const float start = offset();
    // The waits add up, so the samples fall at 0.1, 0.5 and 1.1 s, from near the start of the drop
    // to after the landing.
    for (double step : {0.1, 0.4, 0.6}) {
        Wait(step);
        EXPECT_NEAR(offset(), start, 0.01) << "after " << step << " s more";
    }
    EXPECT_NEAR(end->Content->transform().localPosition.y, 0, 0.01);

    // World rects are compared once the panel has settled, so parts with different parents share
    // one coordinate space.
    const engine::Rect panelRect = panel->transform().WorldRect();
    for (engine::GameObject* part : {bar, buy}) {
        SCOPED_TRACE(part->name);
        const engine::Rect r = part->transform().WorldRect();
        EXPECT_TRUE(Inside(r, panelRect));
        for (ExplainItem* item : end->explainItems)
            EXPECT_FALSE(Overlap(r, item->gameObject()->transform().WorldRect()));
        for (engine::Button* button : {end->Next, end->Return})
            EXPECT_FALSE(Overlap(r, button->gameObject()->transform().WorldRect()));
    }
    // Drawn over the panel, so not hidden by it.
    EXPECT_TRUE(bar->IsChildOf(end->Content));
    // Later siblings are drawn over earlier ones, so the higher index puts the bar in front.
    EXPECT_GT(bar->GetSiblingIndex(), panel->GetSiblingIndex());
}

TEST_F(GameEndWindowTest, ShowsTheLevelsPinyinHintsAndNothingWithoutThem) {
    EnterLevel();
    // Three presses of 0.6, 0.3 and 0.6 s follow; the middle one is too short, which gives the
    // count of 2 below.
    HoldBlank(0.6);
    HoldBlank(0.3);  // a tap, no hint
    Wait(2.5);
    HoldBlank(0.6);
    SolveLevel();
    GameEndWindow* end = Window();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->pinyinHintsText->gameObject()->activeInHierarchy());
    EXPECT_EQ(end->pinyinHintsText->text, "拼音提示 2 次");

    // The next level counts from zero: none used, no line.
    GameplayConstants::cpLevelInterval = 100;  // count levels, show no ad
    // Next leads into another level in the same scene, so a counter that was not reset would still
    // hold 2.
    ASSERT_TRUE(Click(end->Next));
    Wait(1.4);
    EXPECT_EQ(FillManager::Instance->pinyinHint->levelHints, 0);
    SolveLevel();
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->pinyinHintsText->gameObject()->activeSelf());
}

TEST_F(GameEndWindowTest, NextWithoutALifeOpensBuyLivesAndStays) {
    EnterLevel();
    SolveLevel();
    GameEndWindow* end = Window();
    ASSERT_NE(end, nullptr);
    // Emptied after the level is solved, so that entering it is unaffected and Next is the first
    // to meet the lack of lives.
    Settings::SetInt("num_lives", 0);
    GameplayConstants::cpLevelInterval = 100;  // count levels, show no ad
    ASSERT_TRUE(Click(end->Next));
    EXPECT_NE(ShownWindow(WindowType::BuyLivesWindow), nullptr);
    EXPECT_NE(Window(), nullptr);
    // The button must stay usable, so the player can press it again after getting a life.
    EXPECT_TRUE(end->Next->interactable());
    // A refused Next does not count as a finished level. The saved level stays at 1, where solving
    // had put it.
    EXPECT_EQ(GameplayConstants::currCPTime, 0);
    EXPECT_EQ(Settings::GetInt(Main::LevelIdKey), 1);
}

TEST_F(GameEndWindowTest, NextStartsTheFollowingLevelAndBackReturnsHome) {
    EnterLevel();
    SolveLevel();
    ASSERT_NE(Window(), nullptr);
    GameplayConstants::cpLevelInterval = 100;  // count levels, show no ad
    ASSERT_TRUE(Click(Window()->Next));
    EXPECT_EQ(Window(), nullptr);  // hidden at once, no fade
    // Leaving the window counts one level: 1 after Next here, 2 after Return below.
    EXPECT_EQ(GameplayConstants::currCPTime, 1);
    EXPECT_EQ(screens->gameScene->Level->text, "第2关");
    // The default is 1, so reading 0 proves the key was written. The key's number counts from
    // zero, hence 1 for level 2.
    EXPECT_EQ(Settings::GetInt("num_level_1", 1), 0);  // level 2's life paid
    EXPECT_TRUE(PuzzleOpen());

    SolveLevel();
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(Click(Window()->Return));
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(GameplayConstants::currCPTime, 2);
    EXPECT_FALSE(PuzzleOpen());
    EXPECT_TRUE(home->start->interactable());
    // Two levels were solved, so home offers the third.
    EXPECT_EQ(home->Level->text, "第 3 关");
}

TEST_F(GameEndWindowTest, AnEntryOpensItsExplanation) {
    EnterLevel();
    SolveLevel();
    ExplainItem* entry = Window()->explainItems[1];
    ASSERT_TRUE(Click(entry->ExplainItemClick));
    EXPECT_NE(ShownWindow(WindowType::ExplainWindow), nullptr);
    // The entry passes its own idiom's id through the data it holds for the explanation window.
    EXPECT_EQ(entry->explainWindowData.idiomId, entry->idiomId);
}

}  // namespace
