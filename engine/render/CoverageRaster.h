#pragma once
// Fills polygons into an anti-aliased coverage mask on the CPU, for shapes the back
// ends have no primitive for (outlines read from path data). Each pixel row is sampled
// on four sub-scanlines; along a sub-scanline a span's ends count by the part of the
// pixel they cover, so edges come out smooth in both directions.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class FillRule { NonZero, EvenOdd };

// Coverage 0..255 of `polygons` (pixel coordinates, y down; each polygon closed from
// its last point back to its first), row-major, width * height bytes. Parts outside
// the mask are cut off.
std::vector<std::uint8_t> RasteriseCoverage(std::span<const std::vector<Vector2>> polygons,
                                            int width, int height,
                                            FillRule rule = FillRule::NonZero);

}  // namespace engine
