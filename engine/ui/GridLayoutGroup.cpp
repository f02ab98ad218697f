/*
 * Derives a grid's columns and rows from the number of active children, then writes size and
 * position into those children. PreferredSize and LayoutNow share GridShape, so the measured size
 * and the placed block agree. LateUpdate repeats the layout, overwriting changes made to a child's
 * size or x and y position in between.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
int ActiveChildren(const GameObject* go) {
    int n = 0;
    for (auto* c : go->children())
        if (c->activeSelf()) ++n;
    return n;
}
}  // namespace

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
    columns = rows = 0;
    if (n <= 0) return;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = std::max(1, constraintCount);
            // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
            rows = (n + columns - 1) / columns;
            break;
        case Constraint::FixedRowCount:
            rows = std::max(1, constraintCount);
            columns = (n + rows - 1) / rows;
            break;
        case Constraint::Flexible: {
            // A row has one gap fewer than cells, so one spacing is added before dividing: width
            // 320, cells 100 and spacing 10 give 330 / 110 = 3. The small term stops rounding
            // error from making that 2.
            float inner = transform().sizeDelta.x - paddingLeft - paddingRight;
            float step = cellSize.x + spacing.x;
            columns =
                step > 0 ? static_cast<int>(std::floor((inner + spacing.x + 1e-3f) / step)) : n;
            columns = std::max(1, columns);
            rows = (n + columns - 1) / columns;
            break;
        }
    }
    columns = std::min(columns, n);
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int cols, rows;
    GridShape(ActiveChildren(gameObject()), cols, rows);
    // Without children the shape is 0 by 0, and the max keeps the spacing from going negative,
    // leaving just the padding.
    float w = cols * cellSize.x + std::max(0, cols - 1) * spacing.x + paddingLeft + paddingRight;
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y + paddingTop + paddingBottom;
    return {w, h};
}

void GridLayoutGroup::LayoutNow() {
    GameObject* go = gameObject();
    if (!go) return;
    int n = ActiveChildren(go);
    int cols, rows;
    GridShape(n, cols, rows);
    // Must return before the loop's setup and its division by cols, which is 0 here.
    if (n == 0) return;
    // For a fixed row count the cells still fill row by row; the columns come from it.
    const RectTransform& t = transform();
    float left = -t.pivot.x * t.sizeDelta.x + paddingLeft;
    float right = (1 - t.pivot.x) * t.sizeDelta.x - paddingRight;
    float top = (1 - t.pivot.y) * t.sizeDelta.y - paddingTop;
    float bottom = -t.pivot.y * t.sizeDelta.y + paddingBottom;
    float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    // Reads the anchor as a three by three table, row by row: value 5 means right column, middle
    // row.
    int hcol = static_cast<int>(childAlignment) % 3, vrow = static_cast<int>(childAlignment) / 3;
    float startX = hcol == 0 ? left : hcol == 1 ? (left + right - blockW) / 2 : right - blockW;
    float startTop = vrow == 0 ? top : vrow == 1 ? (top + bottom + blockH) / 2 : bottom + blockH;
    int i = 0;
    for (auto* child : go->children()) {
        if (!child->activeSelf()) continue;
        int col = i % cols, row = i / cols;
        RectTransform& ct = child->transform();
        ct.sizeDelta = cellSize;
        float cellLeft = startX + col * (cellSize.x + spacing.x);
        float cellTop = startTop - row * (cellSize.y + spacing.y);
        // Moves from the cell's top left corner to the child's pivot; a centred pivot in a 100
        // wide cell adds 50. The child's z is kept.
        ct.localPosition = {cellLeft + ct.pivot.x * cellSize.x,
                            cellTop - (1 - ct.pivot.y) * cellSize.y, ct.localPosition.z};
        ++i;
    }
}

void GridLayoutGroup::LateUpdate() {
    LayoutNow();
}

}  // namespace engine
