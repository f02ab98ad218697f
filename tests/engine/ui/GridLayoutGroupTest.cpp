/*
 * Checks where the grid puts its children, how many columns and rows it picks and how it reacts
 * when children are switched off. Layout runs either at once through LayoutNow or as part of a
 * world step, and positions are read back afterwards.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/GridLayoutGroup.h"

namespace engine::test {

// Seven children in a 600 x 400 grid. Cells of 100 x 80 with gaps of 10 and 20 put neighbouring
// centres 110 apart across and 100 apart down.
class GridTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        gridObject = world.CreateGameObject("grid", canvasObject);
        gridObject->transform().sizeDelta = {600, 400};
        grid = gridObject->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 80};
        grid->spacing = {10, 20};
        for (int i = 0; i < 7; ++i)
            children.push_back(world.CreateGameObject("c" + std::to_string(i), gridObject));
    }
    // Centre of child i relative to the grid's pivot.
    Vector2 Pos(int i) const {
        return children[static_cast<size_t>(i)]->transform().localPosition.xy();
    }
    GameObject* gridObject = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<GameObject*> children;
};

TEST_F(GridTest, FixedColumnsFillRowByRowFromTheTopLeft) {
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->LayoutNow();
    // Rectangle 600 x 400 centred on its pivot: top-left corner at (-300, 200).
    struct Expect {
        int index;
        Vector2 pos;
    };
    // The first centre is half a cell in from the corner: -300 + 50 = -250 and 200 - 40 = 160.
    // Child 6 opens the third row, at 160 - 2 * 100 = -40.
    const Expect expects[] = {
        {0, {-250, 160}}, {1, {-140, 160}}, {2, {-30, 160}}, {3, {-250, 60}}, {6, {-250, -40}}};
    for (auto& e : expects) {
        EXPECT_NEAR(Pos(e.index).x, e.pos.x, 1e-4f) << e.index;
        EXPECT_NEAR(Pos(e.index).y, e.pos.y, 1e-4f) << e.index;
    }
    EXPECT_EQ(children[0]->transform().sizeDelta, grid->cellSize);
    // Seven children in three columns need three rows: 3 * 100 + 2 * 10 = 320 wide and 3 * 80 + 2
    // * 20 = 280 high.
    EXPECT_EQ(grid->PreferredSize(), (Vector2{320, 280}));
}

TEST_F(GridTest, InactiveChildrenGiveUpTheirCell) {
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    children[1]->SetActive(false);
    world.Step(1.0f / 60);  // layout runs every frame
    // Child 2 moves up into the second cell and child 3 into the third.
    EXPECT_NEAR(Pos(2).x, -140, 1e-4f);
    EXPECT_NEAR(Pos(3).x, -30, 1e-4f);
    children[1]->SetActive(true);
    world.Step(1.0f / 60);
    EXPECT_NEAR(Pos(2).x, -30, 1e-4f);
}

TEST_F(GridTest, FlexibleAndCentredAlignment) {
    int cols = 0, rows = 0;
    grid->GridShape(7, cols, rows);
    // One gap is added to the width because the last column has none after it; 5.5 is rounded
    // down.
    EXPECT_EQ(cols, 5);  // (600 + 10) / 110
    EXPECT_EQ(rows, 2);
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    grid->GridShape(7, cols, rows);
    // Seven children in two rows need 3.5 columns, rounded up to 4.
    EXPECT_EQ(cols, 4);
    EXPECT_EQ(rows, 2);

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::MiddleCenter;
    // Leaves two active children, which fill a single row.
    for (int i = 2; i < 7; ++i) children[static_cast<size_t>(i)]->SetActive(false);
    grid->LayoutNow();
    // Two cells and one gap, 210 wide, centred: centres at -55 and +55, y = 0.
    EXPECT_NEAR(Pos(0).x, -55, 1e-4f);
    EXPECT_NEAR(Pos(1).x, 55, 1e-4f);
    EXPECT_NEAR(Pos(0).y, 0, 1e-4f);
}

}  // namespace engine::test
