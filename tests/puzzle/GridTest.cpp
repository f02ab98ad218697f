/*
 * Checks single cells through play: a tile is placed in the current blank, the idioms through that
 * blank are judged, and the cell shows the result by its state, colours, mark and animation. Cells
 * and tiles go by the same numbers, so tile 42 is the one made for blank 42. In level 1 idiom 0
 * has blanks 33 and 42, and idiom 1 has blank 31 and crosses it at 33. Placing a tile can move the
 * current blank on, so the tests select a cell explicitly when the next tile must go there.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "PuzzleWorld.h"
#include "engine/ui/Image.h"
#include "puzzle/CellMark.h"
#include "puzzle/Grid.h"
#include "puzzle/Idiom.h"

namespace {

class GridTest : public puzzle_test::PuzzleWorld {
protected:
    Idiom& IdiomAt(size_t i) { return *board->GetLevel()->idioms.at(i); }
};

TEST_F(GridTest, TileWithTheSameCharacterFromAnotherBlankIsRight) {
    // Level 2: cells 24 and 42 are both 一.
    ASSERT_TRUE(board->LoadLevel(2));
    fill->ChangeSelected(Cell(24));
    TapTile(42);
    EXPECT_TRUE(Cell(24)->isRight);
    // The cell remembers which tile it holds, although rightness is judged by the character alone.
    EXPECT_EQ(Cell(24)->fillId, 42);
    // Blank 42 is still open, so the idiom cannot be judged yet.
    EXPECT_EQ(Cell(24)->state, GridState::WaitInspection);
    fill->ChangeSelected(Cell(42));
    TapTile(24);
    EXPECT_TRUE(Cell(42)->isRight);
    // Only blank 31 is left in the list.
    EXPECT_TRUE(fill->selectedGrids.size() == 1u) << "idiom 0 is solved";
}

TEST_F(GridTest, PlacingOverATileSendsTheOldOneBackForEachIdiom) {
    ASSERT_TRUE(board->LoadLevel(1));
    fill->ChangeSelected(Cell(33));
    TapTile(31);
    EXPECT_FALSE(InTray(31));
    // Placing the first tile moved play on to 42, so the crossing has to be selected again.
    fill->ChangeSelected(Cell(33));
    TapTile(42);
    EXPECT_TRUE(InTray(31));
    EXPECT_FALSE(InTray(42));
    // Cell 33 belongs to both idioms, so each must drop tile 31 from its list; otherwise an idiom
    // would count two tiles for one blank.
    EXPECT_EQ(IdiomAt(0).fills, (std::vector<int>{42}));
    EXPECT_EQ(IdiomAt(1).fills, (std::vector<int>{42}));
    EXPECT_EQ(Label(33), "一");
}

// A wrong verdict from one idiom does not reject the crossing tile while the other is open or
// solved. With 事 in 33 and 一 in 42, idiom 0 is complete and wrong, but blank 31 is empty, so the
// tile stands.
TEST_F(GridTest, CrossingCellStandsUnlessBothIdiomsFail) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> before;  // (cell, tile) placed first
        int tileInCrossing;
        bool stands;
    } cases[] = {
        // Idiom 0 complete and wrong at 33, idiom 1 still open at 31.
        {"one fails, other open", {{42, 42}}, 31, true},
        // Both idioms complete, both wrong at the crossing.
        {"both fail", {{42, 42}, {31, 31}}, 42, false},
        // Both complete, idiom 0 right, idiom 1 wrong at 31.
        {"one fails, other solved", {{42, 42}, {31, 42}}, 33, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board->LoadLevel(1));
        for (auto [cell, tile] : c.before) {
            fill->ChangeSelected(Cell(cell));
            TapTile(tile);
        }
        fill->ChangeSelected(Cell(33));
        // The cell is filled and judged directly to read the verdict itself. This also lets the
        // second case put tile 42 in the crossing while cell 42 holds it.
        Cell(33)->SetFill(c.tileInCrossing, Tile(c.tileInCrossing)->wordChar);
        EXPECT_EQ(Cell(33)->AttemptFill().stands, c.stands);
    }
}

TEST_F(GridTest, ShakeGoesThreeTimesOutAndBackAndIsNotRestarted) {
    ASSERT_TRUE(board->LoadLevel(1));
    Grid* g = Cell(42);
    const float x0 = g->transform().localPosition.x;
    g->FailAnimation();
    EXPECT_EQ(g->state, GridState::Fail);
    EXPECT_EQ(g->content->color, Grid::kYellow);
    EXPECT_EQ(g->word->color, Grid::kRed);
    const engine::TweenHandle first = g->failedTween;
    // At 0.15 s the cell is still on its way, to the right of its resting place.
    world.Advance(0.15f);
    const float mid = g->transform().localPosition.x;
    EXPECT_GT(mid, x0);
    // White is set by hand so that the yellow found afterwards must come from the second call.
    g->content->color = engine::Color::White();
    g->FailAnimation();  // already shaking: re-tint only
    EXPECT_TRUE(g->failedTween == first);
    EXPECT_EQ(g->content->color, Grid::kYellow);
    world.Advance(0.5f);
    EXPECT_FALSE(g->failedTween.IsPlaying());
    // The second call came while the cell was displaced, yet it must still come to rest at its
    // first position, or repeated failures would make it drift.
    EXPECT_FLOAT_EQ(g->transform().localPosition.x, x0);
}

TEST_F(GridTest, PulseEndsSolvedAndASecondSolveReplaysIt) {
    ASSERT_TRUE(board->LoadLevel(1));
    fill->ChangeSelected(Cell(33));
    TapTile(33);
    fill->ChangeSelected(Cell(42));
    TapTile(42);  // idiom 0 solved: 24, 33, 42, 51 pulse one after another
    EXPECT_EQ(raised.solved, 1);
    EXPECT_FALSE(Cell(33)->isSpaceGrid);
    // The cell stops being a blank as soon as the idiom is solved, but it reaches Success only
    // through its pulse.
    EXPECT_EQ(Cell(33)->state, GridState::Static);
    world.Advance(1.0f);
    EXPECT_EQ(raised.pulses, 4);
    for (int id : {24, 33, 42, 51}) {
        EXPECT_EQ(Cell(id)->state, GridState::Success) << id;
        EXPECT_EQ(Cell(id)->word->color, Cell(id)->trueColor);
        EXPECT_FLOAT_EQ(Cell(id)->transform().localScale.x, 1.0f);
    }
    const engine::TweenHandle pulse = Cell(33)->successTween;
    // The tween has finished but must stay alive, since the next solve plays the same one again.
    ASSERT_TRUE(pulse.IsActive());
    TapTile(31);  // idiom 1 solved: the crossing cell pulses again with the same tween
    world.Advance(1.0f);
    // Four more pulses, although the crossing cell was already solved: 4 + 4 = 8.
    EXPECT_EQ(raised.pulses, 8);
    EXPECT_TRUE(Cell(33)->successTween == pulse);
    EXPECT_EQ(Cell(31)->state, GridState::Success);
}

TEST_F(GridTest, SelectingAFailedCellShowsItsLabelInRed) {
    ASSERT_TRUE(board->LoadLevel(1));
    TapTile(33);
    TapTile(31);  // 事 into 一 completes idiom 0 wrong: 42 fails and stays current
    ASSERT_EQ(Cell(42)->state, GridState::Fail);
    // Going away and back shows that the red label outlasts the change from Fail to Selection.
    fill->ChangeSelected(Cell(31));
    fill->ChangeSelected(Cell(42));
    EXPECT_EQ(Cell(42)->word->color, Grid::kRed);
    EXPECT_TRUE(Cell(42)->back->enabled());
    EXPECT_EQ(Cell(42)->state, GridState::Selection);
    // A blank that never failed shows its label in the normal colour.
    fill->ChangeSelected(Cell(31));
    EXPECT_EQ(Cell(31)->word->color, Cell(31)->Default);
}

TEST_F(GridTest, TappingOnlyReachesBlanks) {
    ASSERT_TRUE(board->LoadLevel(1));
    Grid* before = fill->curSelectedGrids;
    TapCell(24);  // a shown character
    EXPECT_EQ(fill->curSelectedGrids, before);
    TapCell(31);
    EXPECT_EQ(fill->curSelectedGrids, Cell(31));
    EXPECT_EQ(Cell(31)->state, GridState::Selection);
    // The selected look uses the first of the cell's fill sprites.
    EXPECT_EQ(Cell(31)->content->sprite, Cell(31)->fillSprites[0]);
}

// Every state a player meets wears its own shape, so the board reads without colour:
// the looks are walked through by play, not set directly.
TEST_F(GridTest, EachCellStateWearsItsOwnMark) {
    struct Worn {
        std::string outline, badge;
        // The defaulted comparison also gives equality, so a Worn can be compared in a check and
        // kept in a set.
        auto operator<=>(const Worn&) const = default;
    };
    const auto worn = [this](int id) {
        const CellMark* mark = Cell(id)->mark;
        // The image must be on exactly when a shape is named; a name alone could belong to a
        // hidden image.
        EXPECT_EQ(mark->outline->enabled(), !mark->shown().outline.empty()) << id;
        EXPECT_EQ(mark->badge->enabled(), !mark->shown().badge.empty()) << id;
        return Worn{std::string(mark->shown().outline), std::string(mark->shown().badge)};
    };
    std::map<std::string, Worn> seen;
    const auto expect = [&](const char* name, int id, GridState state, Worn look) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Cell(id)->state, state);
        EXPECT_EQ(worn(id), look);
        // Looks are kept by name, so the four solved cells leave one entry and do not count as
        // duplicates later.
        seen[name] = look;
    };
    const std::string blank(CellMark::kBlankArt), current(CellMark::kCurrentArt),
        placed(CellMark::kPlacedArt), wrong(CellMark::kWrongArt), solved(CellMark::kSolvedArt);

    ASSERT_TRUE(board->LoadLevel(1));
    expect("shown character", 24, GridState::Static, {});
    expect("current blank", 33, GridState::Selection, {current, ""});
    expect("empty blank", 42, GridState::Alternative, {blank, ""});
    TapTile(33);
    expect("placed, not judged", 33, GridState::WaitInspection, {"", placed});
    TapTile(31);  // 事 into 42 completes idiom 0 wrong
    expect("wrong", 42, GridState::Fail, {"", wrong});
    fill->ChangeSelected(Cell(31));
    fill->ChangeSelected(Cell(42));
    // The one state that wears two marks at once: the outline says where the next tile goes, the
    // badge that the last one was wrong.
    expect("current, still wrong", 42, GridState::Selection, {current, wrong});
    TapTile(42);  // the right tile: idiom 0 solved, its cells pulse
    world.Advance(1.0f);
    for (int id : {24, 33, 42, 51}) expect("solved", id, GridState::Success, {"", solved});

    std::set<Worn> distinct;
    // insert reports false for a look already in the set, so two states that look alike fail here
    // under the name of the later one. The empty look of a shown character counts as one of the
    // seven.
    for (const auto& [name, look] : seen) EXPECT_TRUE(distinct.insert(look).second) << name;
    ASSERT_TRUE(board->LoadLevel(2));  // the cells are reused: no mark is left over
    for (Grid* cell : board->nodes)
        if (!cell->gameObject()->activeSelf()) {
            // Cells outside level 2 are inactive and must have lost the marks that level 1 gave
            // them.
            EXPECT_EQ(worn(cell->id), Worn{}) << cell->id;
        }
}

}  // namespace
