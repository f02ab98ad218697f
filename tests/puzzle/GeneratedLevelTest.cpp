/*
 * Checks how a generated crossword becomes a level: the words are fitted into the 9 by 9 grid,
 * some cells are chosen as blanks, and both go into the level data. The fitting tests lay words by
 * hand at known positions, so the expected cells can be worked out on paper. The later tests let
 * the generator draw boards from a seeded random source. All of them use the fixture's one index,
 * random source and board, which gtest makes anew for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PuzzleFixtures.h"
#include "puzzle/Board.h"
#include "puzzle/GeneratedLevel.h"
#include "puzzle/WordIndex.h"

using puzzle_test::LogCapture;
using puzzle_test::ReadFixture;

namespace {

// The board is made from the index and the random source, so it has to be declared after them.
// Seeding random therefore sets what the next generation on this board draws.
class GeneratedLevelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(index.Build(ReadFixture("idioms.json"))); }

    // Lays a word on the generator board at explicit positions (generator coordinates).
    void Lay(int id, int x, int y, bool horizontal) {
        Word& w = index.wordsList[static_cast<size_t>(id)];
        // A word may be laid again after board.Clear(), and cells from its earlier place must not
        // stay in its list.
        w.chars.clear();
        for (int k = 0; k < 4; ++k) {
            const int cx = horizontal ? x + k : x, cy = horizontal ? y : y + k;
            auto c = board.SetChar(cx, cy, w.units[static_cast<size_t>(k)]);
            // Where SetChar gives no new cell, the word takes the one already at that position, so
            // crossing words share it. at() throws if there is none.
            w.chars.push_back(c ? c : board.chars.at(Board::GetCharPosKey(cx, cy)));
        }
        // The board keeps a pointer into wordsList, so that vector must not grow or be rebuilt
        // while the words are laid.
        board.words.push_back(&w);
    }

    WordIndex index;
    engine::RandomGenerator random{5};
    Board board{index, random};
};

int Cell(int x, int y) {
    // Cells are numbered column by column, with x and y from -4 to 4: (-4,-4) is 0, (-1,1) is 3 *
    // 9 + 5 = 32 and (4,4) is 80.
    return (x + 4) * 9 + (y + 4);
}

TEST_F(GeneratedLevelTest, FitFlipsRowsAndCentresTheBoard) {
    // 一心一意 along x from (0,0); 意气风发 down from 意 at (3,0).
    Lay(0, 0, 0, true);
    Lay(3, 3, 0, false);
    auto fitted = FitBoard(board, 2);
    ASSERT_TRUE(fitted);
    // Board rows 0..-3 after the flip; centring moves by ((0-3)/2, (3-0)/2) = (-1, 1).
    EXPECT_EQ(fitted->shiftX, 0);
    EXPECT_EQ(fitted->shiftY, 0);
    EXPECT_EQ(fitted->cells[0],
              (std::vector<int>{Cell(-1, 1), Cell(0, 1), Cell(1, 1), Cell(2, 1)}));
    EXPECT_EQ(fitted->cells[1],
              (std::vector<int>{Cell(2, 1), Cell(2, 0), Cell(2, -1), Cell(2, -2)}));
}

TEST_F(GeneratedLevelTest, FitShiftsAnOffsetBoardInside) {
    // Columns -7..-4 and rows (flipped) 2..5: a = 7 - 4 = 3, b = 4 - 5 = -1.
    Lay(4, -7, -5, true);
    Lay(5, -2, -4, true);  // second word, columns -2..1, row 4 after the flip
    auto fitted = FitBoard(board, 2);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->shiftX, 3);
    EXPECT_EQ(fitted->shiftY, -1);
    // After (3, -1): columns -4..4, rows 3..4; centring (|-4|-|4|)/2 = 0, (3-4)/2 = 0.
    EXPECT_EQ(fitted->cells[0].front(), Cell(-4, 4));
    // The second word covers columns -2..1 in row 4; the shift (3, -1) takes it to columns 1..4 in
    // row 3, so its last cell is (4, 3).
    EXPECT_EQ(fitted->cells[1].back(), Cell(4, 3));
}

TEST_F(GeneratedLevelTest, FitRejectsWrongCountAndTooWideBoards) {
    Lay(0, 0, 0, true);
    EXPECT_FALSE(FitBoard(board, 2));  // one word, two asked
    board.Clear();
    Lay(0, 0, 0, true);
    Lay(4, 6, 0, true);  // columns 0..9: ten columns
    EXPECT_FALSE(FitBoard(board, 2));
    board.Clear();
    Lay(0, 0, 0, true);
    Lay(4, 5, 0, true);  // columns 0..8: nine columns fit
    EXPECT_TRUE(FitBoard(board, 2));
    board.Clear();
    Lay(0, 0, 0, false);
    Lay(4, 1, 6, false);  // rows 0..9
    EXPECT_FALSE(FitBoard(board, 2));
}

struct BlankCase {
    const char* name;
    std::vector<std::vector<int>> cells;
    int spaceNum;
    size_t expectedCount;
    bool onePerIdiomFirst;  // blank i lies in idiom i for every idiom
};

TEST_F(GeneratedLevelTest, BlankChoiceEndsAndNeverRepeatsACell) {
    // The expected count is the larger of spaceNum and the number of idioms, limited by the number
    // of distinct cells. Asking 1 blank of three idioms still gives 3, and asking 40 of seven
    // cells gives 7.
    const BlankCase cases[] = {
        {"one per idiom", {{0, 1, 2, 3}, {3, 4, 5, 6}}, 2, 2, true},
        {"extra blanks", {{0, 1, 2, 3}, {3, 4, 5, 6}}, 5, 5, true},
        {"fewer asked than idioms", {{0, 1, 2, 3}, {3, 4, 5, 6}, {6, 7, 8, 9}}, 1, 3, true},
        {"more asked than cells", {{0, 1, 2, 3}, {3, 4, 5, 6}}, 40, 7, true},
        {"idiom whose cells are all taken", {{1, 2}, {1, 2}, {2, 1}}, 0, 2, false},
        {"all cells of the level already taken", {{1, 2}, {2, 1}}, 9, 2, true},
        {"no idioms", {}, 3, 0, true},
    };
    for (const BlankCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint64_t seed = 0; seed < 20; ++seed) {
            random.Seed(seed);
            const std::vector<int> blanks = ChooseBlanks(c.cells, c.spaceNum, random);
            EXPECT_EQ(blanks.size(), c.expectedCount);
            EXPECT_EQ(std::set<int>(blanks.begin(), blanks.end()).size(), blanks.size());
            // The first blanks come one from each idiom, in idiom order.
            if (!c.onePerIdiomFirst) continue;
            for (size_t i = 0; i < c.cells.size(); ++i) {
                const auto& own = c.cells[i];
                EXPECT_NE(std::find(own.begin(), own.end(), blanks[i]), own.end());
            }
        }
    }
}

TEST_F(GeneratedLevelTest, GeneratedLevelsAreSoundLevelFiles) {
    for (uint64_t seed = 0; seed < 60; ++seed) {
        random.Seed(seed);
        // Seeds run through sizes of 2, 3 and 4 idioms, with 4, 5 and 6 blanks asked for.
        const int many = 2 + static_cast<int>(seed % 3);
        auto level = GenerateLevel(board, many, many + 2, 1);
        ASSERT_TRUE(level) << "seed " << seed;
        EXPECT_EQ(level->data.idioms.size(), static_cast<size_t>(many));
        EXPECT_EQ(level->data.Validate(index.wordsList), "");
        // Every blank is marked in every idiom through it, and only blanks are marked.
        std::set<int> marked;
        for (const auto& idiom : level->data.idioms)
            for (size_t k = 0; k < idiom.grids.size(); ++k) {
                const bool blank =
                    std::count(level->blanks.begin(), level->blanks.end(), idiom.grids[k]) == 1;
                EXPECT_EQ(idiom.selectedGrids[k] == 1, blank);
                if (blank) marked.insert(idiom.grids[k]);
            }
        EXPECT_EQ(marked.size(), level->blanks.size());
    }
}

TEST_F(GeneratedLevelTest, SameSeedSameLevelFile) {
    random.Seed(2024);
    const auto a = GenerateLevel(board, 3, 5, 1);
    random.Seed(2024);
    // The board still holds the first level here, so the second result must come from the seed and
    // not from what was left on the board.
    const auto b = GenerateLevel(board, 3, 5, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(engine::ToJson(a->data), engine::ToJson(b->data));
}

TEST_F(GeneratedLevelTest, UnreachableSizeGivesUpWithAnError) {
    LogCapture log;
    EXPECT_FALSE(GenerateFittedBoard(board, 30, 1, 50));
    EXPECT_TRUE(log.HasError("No generated board of 30 idioms"));
}

}  // namespace
