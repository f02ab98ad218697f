/*
 * Checks the rules of a playable board on one small level of two crossing idioms. The fixture
 * builds a four-word index and Crossing returns a correct level; the first test accepts it, and
 * the second breaks one copy per case and expects a complaint. BlankCells and UsedCells are
 * checked beside the validator because they count a shared cell once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "puzzle/WordIndex.h"
#include "tools/contentc/LevelValidator.h"

namespace contentc {
namespace {

// Turns board coordinates from -4 to 4 into cell numbers from 0 to 80. A step in x changes the
// number by 9 and a step in y by 1, so Cell(0, 0) is 40 and Cell(1, 0) is 49. Smaller y is further
// down.
constexpr int Cell(int x, int y) {
    return (x + 4) * 9 + (y + 4);
}

class LevelValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ids follow the order of this list, so 0 to 3 are valid.
        TempIdioms t;
        for (const char* w : {"一马当先", "先发制人", "人山人海", "海阔天空"})
            t.idioms.push_back({"", w, "", "", ""});
        index.Build(t);
    }

    // 一马当先 across row 0 from x = -2; 先发制人 down from its 先 at (1, 0).
    static LevelData Crossing() {
        LevelData l;
        // The i-th mark belongs to the i-th cell, so the second 1 in the row blanks Cell(-1, 0).
        l.idioms.push_back({0, {Cell(-2, 0), Cell(-1, 0), Cell(0, 0), Cell(1, 0)}, {0, 1, 0, 0}});
        l.idioms.push_back({1, {Cell(1, 0), Cell(1, -1), Cell(1, -2), Cell(1, -3)}, {0, 0, 1, 0}});
        return l;
    }

    WordIndex index;
};

TEST_F(LevelValidatorTest, SoundLevelPasses) {
    const LevelData l = Crossing();
    EXPECT_TRUE(ValidateLevel(l, index.wordsList).empty());
    EXPECT_EQ(BlankCells(l), (std::vector<int>{Cell(-1, 0), Cell(1, -2)}));
    // The crossing cell belongs to both idioms and counts once: 4 + 4 - 1 = 7.
    EXPECT_EQ(UsedCells(l).size(), 7u);

    // A blank on the crossing, marked in both idioms, is one tile.
    LevelData shared = Crossing();
    // Cell(1, 0) is the last cell of the first idiom and the first cell of the second, hence the
    // different mark positions.
    shared.idioms[0].selectedGrids = {0, 0, 0, 1};
    shared.idioms[1].selectedGrids = {1, 0, 0, 0};
    EXPECT_TRUE(ValidateLevel(shared, index.wordsList).empty());
    EXPECT_EQ(BlankCells(shared), std::vector<int>{Cell(1, 0)});
}

TEST_F(LevelValidatorTest, EachBrokenRuleIsReported) {
    // A name for the failure message and a change that makes a sound level unsound.
    struct Case {
        const char* what;
        std::function<void(LevelData&)> breakIt;
    };
    const Case cases[] = {
        {"id outside the table", [](LevelData& l) { l.idioms[1].idiomId = 4; }},
        {"negative id", [](LevelData& l) { l.idioms[1].idiomId = -1; }},
        {"same id twice", [](LevelData& l) { l.idioms[1].idiomId = 0; }},
        {"cell past 80", [](LevelData& l) { l.idioms[0].grids[0] = 81; }},
        {"short grids", [](LevelData& l) { l.idioms[0].grids.pop_back(); }},
        {"short marks", [](LevelData& l) { l.idioms[0].selectedGrids.pop_back(); }},
        {"mark not 0/1", [](LevelData& l) { l.idioms[0].selectedGrids[0] = 2; }},
        {"bent run",
         [](LevelData& l) {
             l.idioms[1].grids = {Cell(1, 0), Cell(1, -1), Cell(2, -1), Cell(3, -1)};
         }},
        {"right to left",
         [](LevelData& l) {
             l.idioms[0].grids = {Cell(1, 0), Cell(0, 0), Cell(-1, 0), Cell(-2, 0)};
         }},
        {"bottom to top",
         [](LevelData& l) {
             l.idioms[1].grids = {Cell(1, 0), Cell(1, 1), Cell(1, 2), Cell(1, 3)};
         }},
        {"gap in the run",
         [](LevelData& l) {
             // The last step goes from y = -2 to y = -4 and leaves out a cell.
             l.idioms[1].grids = {Cell(1, 0), Cell(1, -1), Cell(1, -2), Cell(1, -4)};
         }},
        {"wraps a column",
         [](LevelData& l) {
             // The run reaches the bottom of column x = 1 and goes on from the top of column x =
             // 2, as cells 46, 45, 62 and 61.
             l.idioms[1].grids = {Cell(1, -3), Cell(1, -4), Cell(2, 4), Cell(2, 3)};
         }},
        {"crossing characters differ",
         [](LevelData& l) {
             // Cell(0, 0) holds 当 from the first idiom, while the second one would put 先 there.
             l.idioms[1].grids = {Cell(0, 0), Cell(0, -1), Cell(0, -2), Cell(0, -3)};
         }},
        {"same direction shares a cell",
         [](LevelData& l) {
             // Both idioms have 先 at Cell(1, 0), so the characters agree and the shared direction
             // is what breaks the rule.
             l.idioms[1].grids = {Cell(1, 0), Cell(2, 0), Cell(3, 0), Cell(4, 0)};
         }},
        {"shared blank marked once",
         [](LevelData& l) {
             // The first idiom now blanks the crossing while the second still shows it, so the
             // tile would be hidden and visible at once.
             l.idioms[0].selectedGrids = {0, 1, 0, 1};
         }},
        {"idiom without a blank",
         [](LevelData& l) {
             l.idioms[1].selectedGrids = {0, 0, 0, 0};
         }},
        {"idiom all blank",
         [](LevelData& l) {
             l.idioms[0].selectedGrids = {1, 1, 1, 1};
             // The crossing is marked here too, so the two idioms agree on it and the fully blank
             // first idiom is the broken rule.
             l.idioms[1].selectedGrids = {1, 0, 1, 0};
         }},
        {"no idioms", [](LevelData& l) { l.idioms.clear(); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new sound level, so changes do not pile up.
        LevelData l = Crossing();
        c.breakIt(l);
        EXPECT_FALSE(ValidateLevel(l, index.wordsList).empty()) << c.what;
    }
}

}  // namespace
}  // namespace contentc
