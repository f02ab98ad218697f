#pragma once
// An outline of straight and curved pieces (the subset of SVG path data that glyph
// outlines use: M, L, H, V, Q, C and Z, absolute or relative), and its flattening
// into polygons a scanline filler can take. A subpath is filled as closed whether or
// not it ends with Z.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class VectorPath {
public:
    enum class Op : std::uint8_t { Move, Line, Quad, Cubic, Close };

    std::vector<Op> ops;
    std::vector<Vector2> points;  // 1 per Move and Line, 2 per Quad, 3 per Cubic, 0 per Close

    void MoveTo(Vector2 p);
    void LineTo(Vector2 p);
    void QuadTo(Vector2 control, Vector2 p);
    void CubicTo(Vector2 control1, Vector2 control2, Vector2 p);
    void Close();

    // Points an op takes.
    static int PointsOf(Op op);

    // Nothing for data it cannot read (an unknown command, a missing number, a
    // drawing command before the first M).
    static std::optional<VectorPath> ParseSvg(std::string_view data);

    // One polygon per subpath (its last point not repeating its first); curves are cut
    // into straight pieces lying within `tolerance` of the curve.
    std::vector<std::vector<Vector2>> Flatten(float tolerance) const;

    bool operator==(const VectorPath&) const = default;
};

}  // namespace engine
