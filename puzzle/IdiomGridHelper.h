#pragma once
// Board coordinate formulas. Columns x and rows y run -C/2..C/2 (C = ColumnCount, 8),
// y upward; cells are numbered column by column from the bottom-left.
#include "engine/core/Math.h"

struct IdiomGridHelper {
    // y + C/2 + (C + 1) * (x + C/2), integer division: (x + 4) * 9 + (y + 4) for C = 8.
    static constexpr int GetGridIndex(int columnCount, int x, int y) {
        return y + columnCount / 2 + (columnCount + 1) * (x + columnCount / 2);
    }
    // Rest position of the cell at (x, y) in the board's local space: neighbours keep
    // a 4-unit gap and the whole grid sits 18 units low.
    static engine::Vector3 ConvertTileToPos(float tileWidth, float tileHeight, int x, int y) {
        return {(tileWidth + 4) * static_cast<float>(x),
                (tileHeight + 4) * static_cast<float>(y) - 18, 0};
    }
};
