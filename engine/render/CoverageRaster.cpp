/*
 * Turns polygon outlines into an 8-bit coverage mask by scanline filling. For each pixel row, the
 * edges of all polygons are cut by four sub-scanlines, the crossings are sorted by x, and the gaps
 * that the fill rule calls inside are added to a float row, which is then scaled to bytes.
 * Polygons are filled together, not one after another, so one outline can cut a hole in another.
 */
#include "engine/render/CoverageRaster.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kSubScanlines = 4;

struct Crossing {
    float x;
    int winding;  // +1 for an edge going down, -1 going up
    bool operator<(const Crossing& o) const { return x < o.x; }
};

// Adds the part of each pixel of `row` that [from, to) covers, weighted by `weight`.
void AddSpan(std::vector<float>& row, float from, float to, float weight) {
    const float width = static_cast<float>(row.size());
    from = std::clamp(from, 0.0f, width);
    to = std::clamp(to, 0.0f, width);
    if (to <= from) return;
    // With from 1.25, to 3.5 and weight 0.25, pixel 1 gains 0.1875, pixel 2 gains 0.25 and pixel 3
    // gains 0.125. When `to` equals the width, `last` is held at the final pixel, which then
    // counts in full.
    const int first = static_cast<int>(from),
              last = std::min(static_cast<int>(to), static_cast<int>(row.size()) - 1);
    if (first == last) {
        row[static_cast<size_t>(first)] += (to - from) * weight;
        return;
    }
    row[static_cast<size_t>(first)] += (static_cast<float>(first + 1) - from) * weight;
    for (int x = first + 1; x < last; ++x) row[static_cast<size_t>(x)] += weight;
    row[static_cast<size_t>(last)] += (to - static_cast<float>(last)) * weight;
}

}  // namespace

std::vector<std::uint8_t> RasteriseCoverage(std::span<const std::vector<Vector2>> polygons,
                                            int width, int height, FillRule rule) {
    std::vector<std::uint8_t> mask;
    if (width <= 0 || height <= 0) return mask;
    mask.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    float top = static_cast<float>(height), bottom = 0;
    for (const auto& polygon : polygons)
        for (const Vector2& p : polygon) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    // Only rows the shapes can touch are scanned; the rest keep their zeros. With no points at
    // all, firstRow is `height` and lastRow is 0, so the loop does not run.
    const int firstRow = std::max(0, static_cast<int>(std::floor(top)));
    const int lastRow = std::min(height - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<float> row(static_cast<size_t>(width));
    std::vector<Crossing> crossings;
    const float weight = 1.0f / kSubScanlines;
    for (int y = firstRow; y <= lastRow; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (int s = 0; s < kSubScanlines; ++s) {
            // Samples sit at the middle of each quarter row: y + 0.125, 0.375, 0.625 and 0.875.
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * weight;
            crossings.clear();
            for (const auto& polygon : polygons) {
                const size_t n = polygon.size();
                for (size_t i = 0; i < n; ++i) {
                    const Vector2 a = polygon[i], b = polygon[(i + 1) % n];
                    // Half-open in y, so a vertex on the sub-scanline counts once.
                    if ((a.y <= sy) == (b.y <= sy)) continue;
                    // The test above has skipped horizontal edges, so the divisor is not zero.
                    const float t = (sy - a.y) / (b.y - a.y);
                    crossings.push_back({a.x + (b.x - a.x) * t, b.y > a.y ? 1 : -1});
                }
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                // Two nested squares wound the same way give running sums 1, 2, 1, 0: NonZero
                // fills right across, while EvenOdd fills only the gaps after crossings 0 and 2
                // and leaves a hole.
                const bool inside = rule == FillRule::NonZero ? winding != 0 : (i % 2) == 0;
                if (inside) AddSpan(row, crossings[i].x, crossings[i + 1].x, weight);
            }
        }
        std::uint8_t* out = mask.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        // The four weights add up to 1 for a fully covered pixel; the clamp absorbs rounding error
        // before the conversion to a byte.
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<std::uint8_t>(
                std::lround(std::clamp(row[static_cast<size_t>(x)], 0.0f, 1.0f) * 255));
    }
    return mask;
}

}  // namespace engine
