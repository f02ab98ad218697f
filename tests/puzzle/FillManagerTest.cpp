#include <gtest/gtest.h>

#include <algorithm>

#include "PuzzleWorld.h"
#include "engine/ui/Image.h"
#include "puzzle/FillManager.h"
#include "puzzle/Idiom.h"

namespace {

class FillManagerTest : public puzzle_test::PuzzleWorld {
protected:
    int WindowsShown() { return raised.completes; }
    // Every blank of level 1 right, in play order.
    void SolveLevel1() {
        for (int id : {33, 42, 31}) {
            fill->ChangeSelected(Cell(id));
            TapTile(id);
        }
    }
};

TEST_F(FillManagerTest, TrayHoldsOneShuffledTilePerBlank) {
    ASSERT_TRUE(board->LoadLevel(1));
    int used = 0;
    for (FillGrid* t : fill->fillNodes) used += t->isUsed;
    EXPECT_EQ(used, 3);
    EXPECT_EQ(Tile(33)->wordChar, "心");
    EXPECT_EQ(Tile(42)->wordChar, "一");
    EXPECT_EQ(Tile(31)->wordChar, "事");
    EXPECT_EQ(Tile(31)->word->text, "事");
    // The tray order is the shuffled blank list; over several loads more than one
    // order shows up, and tiles are reused rather than made again.
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(board->LoadLevel(1));
        std::vector<int> order;
        for (FillGrid* t : fill->fillNodes)
            if (t->isUsed) order.push_back(t->id);
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
    EXPECT_EQ(fill->fillNodes.size(), 3u);
    EXPECT_TRUE(fill->fillLayout->enabled());
    world.Advance(0.25f);
    EXPECT_FALSE(fill->fillLayout->enabled());
}

TEST_F(FillManagerTest, PlayStartsAtTheBlankNearestTheTopLeft) {
    ASSERT_TRUE(board->LoadLevel(1));  // 33 at (-1,2), 42 at (0,2), 31 at (-1,0)
    EXPECT_EQ(fill->curSelectedGrids, Cell(33));
    EXPECT_EQ(Cell(33)->state, GridState::Selection);
    EXPECT_TRUE(Cell(33)->back->enabled());
    EXPECT_EQ(fill->selectedGrids.front(), Cell(33));
    EXPECT_EQ(fill->gameOver, false);
    EXPECT_EQ(fill->fillNum, 1);
}

TEST_F(FillManagerTest, EqualDistancesOrderByCellIndex) {
    ASSERT_TRUE(board->LoadLevel(1));
    fill->curSelectedGrids = Cell(32);  // (-1,1): 33 and 31 both 1 away, 42 farther
    fill->SortByDistance();
    std::vector<int> ids;
    for (Grid* g : fill->selectedGrids) ids.push_back(g->id);
    EXPECT_EQ(ids, (std::vector<int>{31, 33, 42}));
}

TEST_F(FillManagerTest, AdvancingStaysInTheIdiomThenMovesOn) {
    ASSERT_TRUE(board->LoadLevel(1));
    TapTile(33);  // right
    EXPECT_EQ(fill->curSelectedGrids, Cell(42)) << "next open blank of the same idiom";
    TapTile(31);  // 事 into 一: idiom 0 is complete and wrong
    EXPECT_EQ(fill->curSelectedGrids, Cell(42));
    EXPECT_EQ(Cell(42)->state, GridState::Fail);
    EXPECT_EQ(raised.wrong, 1);
    EXPECT_TRUE(Cell(42)->failedTween.IsPlaying());
}

TEST_F(FillManagerTest, WrongTileWithOpenBlanksLeftIsAcceptedForNow) {
    ASSERT_TRUE(board->LoadLevel(1));
    TapTile(31);  // 事 into the crossing 心: both idioms still have open blanks
    EXPECT_EQ(Cell(33)->state, GridState::WaitInspection);
    EXPECT_EQ(fill->curSelectedGrids, Cell(42));
    EXPECT_EQ(raised.wrong, 0);
}

TEST_F(FillManagerTest, FailedBlankStaysCurrentAndOtherFailedBlanksShakeAgain) {
    ASSERT_TRUE(board->LoadLevel(1));
    TapTile(33);
    TapTile(31);  // 42 fails and stays current
    world.Advance(1.0f);
    ASSERT_FALSE(Cell(42)->failedTween.IsPlaying());
    TapCell(31);  // 42 was in Fail: it keeps the state, only its frame goes
    EXPECT_EQ(Cell(42)->state, GridState::Fail);
    EXPECT_FALSE(Cell(42)->back->enabled());
    TapTile(42);  // 一 into 事: idiom 1 complete and wrong
    EXPECT_EQ(fill->curSelectedGrids, Cell(31));
    EXPECT_EQ(Cell(31)->state, GridState::Fail);
    EXPECT_TRUE(Cell(42)->failedTween.IsPlaying()) << "pending failed blanks shake again";
}

TEST_F(FillManagerTest, TappingAFilledBlankEmptiesItAndMakesItCurrent) {
    ASSERT_TRUE(board->LoadLevel(1));
    TapTile(31);
    ASSERT_EQ(fill->curSelectedGrids, Cell(42));
    EXPECT_EQ(Cell(42)->state, GridState::Selection);
    TapCell(33);
    EXPECT_TRUE(InTray(31));
    EXPECT_EQ(Cell(33)->fillId, -1);
    EXPECT_EQ(Label(33), "");
    EXPECT_EQ(fill->curSelectedGrids, Cell(33));
    EXPECT_EQ(Cell(33)->state, GridState::Selection);
    EXPECT_EQ(Cell(42)->state, GridState::Alternative) << "the old current blank had no tile";
    EXPECT_TRUE(board->GetLevel()->idioms[0]->fills.empty());
}

TEST_F(FillManagerTest, HintUsesTheBlanksOwnTileWhereverItIs) {
    ASSERT_TRUE(board->LoadLevel(1));
    fill->ChangeSelected(Cell(42));
    TapTile(33);  // 心 into 42 (wrong, idiom still open)
    fill->ChangeSelected(Cell(33));
    ASSERT_FALSE(InTray(33));
    EXPECT_TRUE(fill->Tips());
    EXPECT_EQ(Cell(33)->fillId, 33);
    EXPECT_TRUE(Cell(33)->isRight);
    EXPECT_EQ(Cell(42)->fillId, -1) << "the blank that held the tile gave it up";
    EXPECT_EQ(Label(42), "");
    EXPECT_EQ(fill->curSelectedGrids, Cell(42)) << "the emptied blank is the next one to fill";
    EXPECT_EQ(Cell(42)->state, GridState::Selection);
    EXPECT_FALSE(InTray(33)) << "the hinted cell holds it now";
    // Finish the level; tapping the emptied blank must not bring tile 33 back.
    TapCell(42);
    EXPECT_FALSE(InTray(33));
    ASSERT_EQ(fill->curSelectedGrids, Cell(42));
    TapTile(42);
    ASSERT_EQ(fill->curSelectedGrids, Cell(31));
    EXPECT_TRUE(fill->Tips());
    EXPECT_TRUE(fill->CheckGameOver());
    EXPECT_EQ(fill->curSelectedGrids, nullptr);
    EXPECT_FALSE(InTray(33)) << "no spare tile is left in the tray";
    EXPECT_FALSE(fill->Tips());
}

TEST_F(FillManagerTest, HintWhenAnotherBlankRightlyHoldsTheTileUsesAFreeTileOfThatCharacter) {
    ASSERT_TRUE(board->LoadLevel(2));  // blanks 24 and 42 are both 一, 31 is 事
    fill->ChangeSelected(Cell(42));
    TapTile(24);  // 24's tile is right in 42 too
    ASSERT_TRUE(Cell(42)->isRight);
    fill->ChangeSelected(Cell(24));
    EXPECT_TRUE(fill->Tips());
    EXPECT_EQ(Cell(24)->fillId, 42) << "the free tile with the same character";
    EXPECT_EQ(Cell(42)->fillId, 24) << "the other blank keeps its tile";
    EXPECT_FALSE(InTray(24));
    EXPECT_FALSE(InTray(42));
    EXPECT_EQ(raised.solved, 1);
    TapTile(31);
    EXPECT_TRUE(fill->CheckGameOver());
    for (FillGrid* t : fill->fillNodes) EXPECT_FALSE(t->gameObject()->activeSelf()) << t->id;
}

TEST_F(FillManagerTest, HintOnACellThatIsNoLongerABlankPlacesNothing) {
    ASSERT_TRUE(board->LoadLevel(1));
    fill->curSelectedGrids = Cell(24);
    EXPECT_FALSE(fill->Tips());
    fill->curSelectedGrids = nullptr;
    EXPECT_FALSE(fill->Tips());
}

TEST_F(FillManagerTest, LevelEndWindowOpensOneSecondAfterTheEleventhCoinOnce) {
    ASSERT_TRUE(board->LoadLevel(3));  // three idioms, one blank each
    // Solve the idioms far apart so that the flights do not land coins together.
    for (int id : {26, 33, 59}) {
        fill->ChangeSelected(Cell(id));
        TapTile(id);
        if (id != 59) world.Advance(2.0f);
    }
    ASSERT_TRUE(fill->CheckGameOver());
    EXPECT_EQ(raised.landed, 8);
    // Step until the 11th coin has landed, remembering when.
    double landed = -1;
    for (int frame = 0; frame < 600 && landed < 0; ++frame) {
        world.Step(kFrame);
        if (raised.landed >= 11) landed = world.time().time;
    }
    ASSERT_GE(landed, 0);
    EXPECT_EQ(fill->fillNum, 12);
    while (world.time().time < landed + 0.95) world.Step(kFrame);
    EXPECT_EQ(WindowsShown(), 0);
    while (world.time().time < landed + 1.05) world.Step(kFrame);
    EXPECT_EQ(WindowsShown(), 1);
    EXPECT_TRUE(fill->gameOver);
    EXPECT_EQ(raised.redChecksNew, 1);
    world.Advance(3.0f);  // the 12th coin lands too
    EXPECT_EQ(raised.landed, 12);
    EXPECT_EQ(WindowsShown(), 1);
    EXPECT_EQ(raised.lastIdioms.size(), 3u);
    // The next level starts the count again.
    ASSERT_TRUE(board->LoadLevel(1));
    EXPECT_EQ(raised.landed, 0);
    EXPECT_FALSE(fill->gameOver);
}

TEST_F(FillManagerTest, RebuildingALevelIgnoresWhatTheLevelBeforeStillHadRunning) {
    ASSERT_TRUE(board->LoadLevel(1));
    fill->ChangeSelected(Cell(33));
    TapTile(33);
    TapTile(42);  // idiom 0 solved: its cells pulse, then four coins fly
    world.Advance(0.25f);  // two cells pulsed so far
    ASSERT_EQ(raised.pulses, 2);
    ASSERT_TRUE(board->LoadLevel(1));  // the replay
    world.Advance(3.0f);
    EXPECT_EQ(raised.pulses, 2) << "no pulse of the old level reaches the new one";
    for (int id : {33, 42, 31}) {
        EXPECT_TRUE(Cell(id)->isSpaceGrid) << id;
        EXPECT_NE(Cell(id)->state, GridState::Success) << id;
    }
    EXPECT_EQ(fill->fillNum, 1) << "no coin of the old level is counted";

    // A level end already waiting when the level is rebuilt does not fire either.
    SolveLevel1();
    world.Advance(1.5f);  // coins of both idioms landed; the end is due in under 1 s
    ASSERT_TRUE(fill->CheckGameOver());
    ASSERT_TRUE(board->LoadLevel(1));
    world.Advance(3.0f);
    EXPECT_EQ(WindowsShown(), 0);
    EXPECT_FALSE(fill->gameOver);
}

TEST_F(FillManagerTest, TheLevelEndIsRaisedOncePerLevelWhateverLandsAfterIt) {
    ASSERT_TRUE(board->LoadLevel(1));
    SolveLevel1();
    // Step until the level end is raised, then start the next play at once, as the
    // window's next button does.
    for (int frame = 0; frame < 600 && WindowsShown() == 0; ++frame) world.Step(kFrame);
    ASSERT_EQ(WindowsShown(), 1);
    fill->StartFill();
    world.Advance(3.0f);
    EXPECT_EQ(WindowsShown(), 1);
}

TEST_F(FillManagerTest, LeavingASolvedLevelBeforeItsEndClaimsTheEndOnce) {
    ASSERT_TRUE(board->LoadLevel(1));
    EXPECT_FALSE(fill->TakeUnraisedLevelEnd()) << "blanks are still open";
    SolveLevel1();
    EXPECT_TRUE(fill->TakeUnraisedLevelEnd());
    EXPECT_FALSE(fill->TakeUnraisedLevelEnd());
    world.Advance(5.0f);
    EXPECT_EQ(WindowsShown(), 0) << "the claimed end is not raised as well";
}

TEST_F(FillManagerTest, RedEnvelopeCheckFollowsTheConfiguredThreshold) {
    ASSERT_TRUE(board->LoadLevel(1));
    auto placements = [&](int n) {
        for (int i = 0; i < n; ++i) {
            fill->ChangeSelected(Cell(33));
            fill->OnFillHandler(Tile(31));
        }
        return raised.redChecks;
    };
    GameplayConstants::LevelFill = 100;
    EXPECT_EQ(placements(50), 50);
    raised.redChecks = 0;
    GameplayConstants::LevelFill = 0;
    const int rare = placements(3000);
    EXPECT_GT(rare, 10);  // about one in a hundred
    EXPECT_LT(rare, 60);
}

}  // namespace
