#pragma once
// Places the active children of its object on a grid of equal cells, in sibling
// order, row by row from the top-left. Children get the cell size. The grid block is
// aligned inside the object's rectangle (less padding) by childAlignment. Layout runs
// in LateUpdate each frame and on demand (LayoutNow), so children switched on or off
// take or give up their cell at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class GridLayoutGroup : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

    // Columns and rows used for `activeCount` children with the current settings.
    void GridShape(int activeCount, int& columns, int& rows) const;
    // Positions every active child now.
    void LayoutNow();
    // The size the grid block needs for the active children (cells, spacing, padding).
    Vector2 PreferredSize() const;

    void LateUpdate() override;
    void OnEnable() override { LayoutNow(); }
};

}  // namespace engine
