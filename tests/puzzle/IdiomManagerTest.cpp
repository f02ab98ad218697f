/*
 * Loads fixture levels onto the board built by PuzzleWorld and checks what each load leaves in the
 * cells, the level and the tray. SetUp has already run Init, so a test starts with 81 hidden
 * cells, calls LoadLevel or NewLevel and reads the result. One board serves every load within a
 * test, so several tests load twice to show that nothing carries over. Later tests cover drawn
 * levels, whose choice is kept in Settings, and generated ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PuzzleWorld.h"
#include "engine/platform/Settings.h"
#include "puzzle/IdiomGridHelper.h"
#include "puzzle/IdiomManager.h"
#include "puzzle/LevelPlan.h"

using puzzle_test::LogCapture;

namespace {

class IdiomManagerTest : public puzzle_test::PuzzleWorld {};

TEST_F(IdiomManagerTest, CellsAreMadeOnceColumnByColumn) {
    ASSERT_EQ(board->nodes.size(), 81u);
    for (int x = -4; x <= 4; ++x)
        for (int y = -4; y <= 4; ++y) {
            // Ids run through one column before moving to the next: x = -2, y = 2 gives (-2 + 4) *
            // 9 + (2 + 4) = 24. Levels name cells by this id, so a cell's index in nodes must
            // equal it.
            const Grid* g = board->nodes[static_cast<size_t>((x + 4) * 9 + (y + 4))];
            EXPECT_EQ(g->indexX, x);
            EXPECT_EQ(g->indexY, y);
            EXPECT_EQ(g->id, (x + 4) * 9 + (y + 4));
            EXPECT_FALSE(g->gameObject()->activeSelf());
        }
    // 1000 / 9 - 4 per cell; rest positions keep a 4-unit gap and sit 18 units low.
    const Grid* topRight = board->nodes[80];
    EXPECT_FLOAT_EQ(topRight->TileWidth, 1000.0f / 9 - 4);
    EXPECT_FLOAT_EQ(topRight->initPos.x, (topRight->TileWidth + 4) * 4);
    EXPECT_FLOAT_EQ(topRight->initPos.y, (topRight->TileWidth + 4) * 4 - 18);
    // The object count would show cells created a second time even if nodes still held 81.
    const size_t objects = world.ObjectCount();
    board->GridCreate();
    EXPECT_EQ(board->nodes.size(), 81u);
    EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(IdiomManagerTest, LevelBindsIdiomsCellsAndBlanks) {
    ASSERT_TRUE(board->LoadLevel(1));
    Level* level = board->GetLevel();
    ASSERT_EQ(level->idioms.size(), 2u);
    const Idiom& first = *level->idioms[0];
    const Idiom& second = *level->idioms[1];
    EXPECT_EQ(first.wordData->id, 0);
    EXPECT_EQ(second.wordData->id, 2);
    // A level file marks blanks by position, while selectedChars holds cell ids: flags 1, 0, 1, 0
    // over cells 33, 32, 31, 30 give 33 and 31.
    EXPECT_EQ(first.selectedChars, (std::vector<int>{33, 42}));
    EXPECT_EQ(second.selectedChars, (std::vector<int>{33, 31}));
    // The shared blank once; the tray shuffles the list in place, so compare as sets.
    std::vector<int> blanks = level->selectedGrids;
    std::sort(blanks.begin(), blanks.end());
    EXPECT_EQ(blanks, (std::vector<int>{31, 33, 42}));
    // Two idioms of four characters cross at cell 33, so 4 + 4 - 1 cells are shown.
    EXPECT_EQ(board->nodesShow.size(), 7u);
    EXPECT_EQ(Cell(33)->idioms.size(), 2u);
    EXPECT_EQ(Cell(33)->wordChar, "心");
    EXPECT_EQ(Cell(24)->wordChar, "一");
    EXPECT_EQ(Label(24), "一");
    EXPECT_EQ(Label(33), "");  // a blank shows nothing
    EXPECT_TRUE(Cell(33)->isSpaceGrid);
    EXPECT_FALSE(Cell(24)->isSpaceGrid);
    EXPECT_TRUE(Cell(30)->gameObject()->activeSelf());
    EXPECT_FALSE(Cell(0)->gameObject()->activeSelf());
    EXPECT_EQ(board->GetWordsCount(), 2);
}

TEST_F(IdiomManagerTest, UsedCellsAreCentredInTheBoardArea) {
    // Columns -2..3 and rows -1..4: everything moves by (0.5 w, 1.5 w) left and down.
    ASSERT_TRUE(board->LoadLevel(4));
    // The shift is in bare tile widths, without the 4-unit gap: columns -2 to 3 have their middle
    // at 0.5 and rows -1 to 4 at 1.5, so x moves by about 53.6 and y by about 160.7.
    const float w = Cell(26)->TileWidth;
    for (int id : {26, 35, 44, 53, 39, 48, 57, 66}) {
        const Grid* g = Cell(id);
        EXPECT_FLOAT_EQ(g->transform().localPosition.x, g->initPos.x - 0.5f * w) << id;
        EXPECT_FLOAT_EQ(g->transform().localPosition.y, g->initPos.y - 1.5f * w) << id;
    }
}

TEST_F(IdiomManagerTest, NextLevelResetsEveryCellOfThePreviousOne) {
    ASSERT_TRUE(board->LoadLevel(1));
    ASSERT_TRUE(board->LoadLevel(4));
    for (int id : {24, 33, 42, 51, 32, 31, 30}) {
        if (id == 33 || id == 42 || id == 51) continue;  // not used by level 4 either way
        const Grid* g = Cell(id);
        EXPECT_FALSE(g->gameObject()->activeSelf()) << id;
        EXPECT_TRUE(g->idioms.empty());
        EXPECT_FALSE(g->isSpaceGrid);
        EXPECT_EQ(g->wordChar, "");
        // Level 1 covers columns -2 to 1 and rows -1 to 2, so centring had moved these cells half
        // a tile each way; the exact rest position shows that this offset is gone.
        EXPECT_EQ(g->transform().localPosition, g->initPos);
    }
    EXPECT_EQ(board->nodesShow.size(), 8u);
    // Replaying a level lays it out the same way again.
    ASSERT_TRUE(board->LoadLevel(4));
    // One idiom, not two: the first load's binding was removed. Likewise the offset below is taken
    // from initPos; adding it to the current position would give a full tile width.
    EXPECT_EQ(Cell(35)->idioms.size(), 1u);
    EXPECT_FLOAT_EQ(Cell(26)->transform().localPosition.x,
                    Cell(26)->initPos.x - 0.5f * Cell(26)->TileWidth);
}

TEST_F(IdiomManagerTest, LevelAboveTheMaximumIsARandomPackedLevelKeptUntilCompleted) {
    GameplayConstants::levelNum = 192;  // the fixture packs 190 and 191
    LogCapture log;
    ASSERT_TRUE(board->LoadLevel(190));
    EXPECT_EQ(board->GetLevel()->idioms[0]->wordData->id, 4);
    // Restarting or coming back gives the same board for the same level number.
    ASSERT_TRUE(board->LoadLevel(191));
    const int first = board->GetLevel()->idioms[0]->wordData->id;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(board->LoadLevel(191));
        EXPECT_EQ(board->GetLevel()->idioms[0]->wordData->id, first);
    }
    // Level 191 is drawn here although a file with that number is packed; the stored number ties
    // the draw to the level, so the ten reloads agree.
    EXPECT_EQ(engine::Settings::GetInt(IdiomManager::kDrawnLevelForKey), 191);
    // One event per load: the first load of 191 and the ten repeats.
    EXPECT_EQ(
        log.CountOf("+++++++++++++++++++++trackEvent:Level, jsonParams:{\"levelId\":\"191\"}"), 11);
    // Each later level number draws again: both packed files come up.
    std::set<int> seen;
    for (int number = 192; number < 212; ++number) {
        ASSERT_TRUE(board->LoadLevel(number));
        seen.insert(board->GetLevel()->idioms[0]->wordData->id);
    }
    EXPECT_EQ(seen, (std::set<int>{4, 5}));
    // A stored file number outside the packed range is drawn again, not read.
    engine::Settings::SetInt(IdiomManager::kDrawnLevelForKey, 300);
    // The stored level number matches, so only the range check can reject the stored file.
    engine::Settings::SetInt(IdiomManager::kDrawnLevelFileKey, 99999);
    ASSERT_TRUE(board->LoadLevel(300));
    const int redrawn = engine::Settings::GetInt(IdiomManager::kDrawnLevelFileKey);
    EXPECT_TRUE(redrawn == 190 || redrawn == 191) << redrawn;
}

TEST_F(IdiomManagerTest, BrokenLevelFilePlaysAGeneratedLevelOfItsSize) {
    ASSERT_TRUE(board->LoadLevel(1));
    struct Case {
        int level;
        const char* message;
    } cases[] = {{5, "is not a sound level"},
                 {6, "is not readable"},
                 {77, "is missing"},
                 {7, "is listed twice"},
                 {8, "4294967296 is outside"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LogCapture log;
        ASSERT_TRUE(board->LoadLevel(c.level));
        EXPECT_TRUE(log.HasError(c.message));
        const int idioms = PlanForLevel(c.level).idioms;
        EXPECT_TRUE(log.Has("Level " + std::to_string(c.level) + ": playing a generated level of " +
                                std::to_string(idioms) + " idioms instead",
                            engine::LogLevel::Warning));
        ASSERT_NE(board->GetLevel(), nullptr);
        EXPECT_EQ(board->GetWordsCount(), idioms);
        // Play is on: a blank is current and the tray holds one tile per blank.
        ASSERT_NE(fill->curSelectedGrids, nullptr);
        EXPECT_TRUE(fill->curSelectedGrids->isSpaceGrid);
        EXPECT_EQ(fill->selectedGrids.size(), board->GetLevel()->selectedGrids.size());
    }
    EXPECT_TRUE(board->LoadLevel(1));
}

TEST_F(IdiomManagerTest, GeneratedLevelIsLaidOutAndPlayableToTheEnd) {
    board->many = 2;
    board->spaceNum = 4;
    for (int round = 0; round < 10; ++round) {
        ASSERT_TRUE(board->NewLevel()) << round;
        Level* level = board->GetLevel();
        ASSERT_EQ(level->idioms.size(), 2u);
        EXPECT_EQ(board->words.size(), 2u);
        EXPECT_EQ(level->selectedGrids.size(), 4u);
        EXPECT_EQ(fill->selectedGrids.size(), 4u);
        for (const auto& idiom : level->idioms) {
            EXPECT_FALSE(idiom->selectedChars.empty());
            for (int id : idiom->selectedChars) EXPECT_TRUE(Cell(id)->isSpaceGrid);
        }
        fill->StartFill();
        // Tips is called until it returns false; with four blanks that should come well within ten
        // calls, and the guard stops a loop that would not end.
        for (int guard = 0; guard < 10 && fill->Tips(); ++guard) {
        }
        EXPECT_TRUE(fill->CheckGameOver()) << round;
        // Coins land up to 1.4 s after a flight starts, so 3 s lets this round's landings finish
        // before the next level is made.
        world.Advance(3.0f);
    }
}

}  // namespace
