/*
 * Animates the writing of a character into a pixel picture. Play looks up the strokes, turns each
 * into a mask of coverage and distance along its median, and builds a timeline from the lengths;
 * Update advances the time and Paint draws the state at that time. masks_ and timeline_ share
 * stroke indices, so they must be built together. Play disables the ordinary glyph while the
 * picture shows, and Stop swaps them back.
 */
#include "ui/windows/StrokeOrderView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/CoverageRaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace {

// Pixels per box unit: multiply to go from stroke data to the picture, divide to go back.
constexpr float kScale = static_cast<float>(StrokeOrderView::kPixels) / StrokeTable::kBox;
// How far a flattened curve may stray from the outline: a third of a pixel.
constexpr float kTolerance = 0.33f / kScale;

// "Over" in straight alpha: `color` at `cover` (0..1) onto the pixel at `dst`.
void Blend(std::uint8_t* dst, engine::Color color, float cover) {
    const float sa = color.a * cover;
    if (sa <= 0) return;
    const float da = static_cast<float>(dst[3]) / 255.0f;
    // Dividing by oa below turns the weighted sum back into straight colour, and the early return
    // for sa <= 0 keeps oa above zero. A transparent pixel simply takes `color`; half cover of an
    // opaque colour on an opaque pixel gives the average of the two.
    const float oa = sa + da * (1 - sa);
    const float keep = da * (1 - sa);
    const float rgb[3] = {color.r, color.g, color.b};
    for (int k = 0; k < 3; ++k) {
        const float d = static_cast<float>(dst[k]) / 255.0f;
        dst[k] = static_cast<std::uint8_t>(std::lround((rgb[k] * sa + d * keep) / oa * 255.0f));
    }
    dst[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
}

// The length along `median` (box units) of its point nearest to `p`.
float AlongMedian(const std::vector<engine::Vector2>& median, engine::Vector2 p) {
    float best = std::numeric_limits<float>::max(), bestAlong = 0, walked = 0;
    // Projects p onto each segment, clamped to its ends. For the median (0,0), (10,0), (10,10) and
    // p = (12,4), the first segment is about 4.47 away at its end and the second 2 away at t =
    // 0.4, so the result is 10 + 4 = 14. A median of fewer than two points gives 0.
    for (size_t i = 1; i < median.size(); ++i) {
        const engine::Vector2 a = median[i - 1], d = median[i] - a;
        const float length = d.Length();
        // A repeated point makes a segment of zero length; t = 0 avoids dividing by it.
        const float t =
            length > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (length * length),
                                    0.0f, 1.0f)
                       : 0.0f;
        const float distance = (a + d * t - p).Length();
        if (distance < best) {
            best = distance;
            bestAlong = walked + length * t;
        }
        walked += length;
    }
    return bestAlong;
}

}  // namespace

StrokeOrderView::StrokeMask StrokeOrderView::Rasterise(const CharacterStroke& stroke) {
    StrokeMask mask;
    auto polygons = stroke.outline.Flatten(kTolerance);
    float minX = kPixels, minY = kPixels, maxX = 0, maxY = 0;
    for (auto& polygon : polygons)
        for (engine::Vector2& p : polygon) {
            p = p * kScale;
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    mask.length = StrokeTimeline::Length(stroke.median);
    if (polygons.empty()) return mask;
    mask.left = std::clamp(static_cast<int>(std::floor(minX)), 0, kPixels);
    mask.top = std::clamp(static_cast<int>(std::floor(minY)), 0, kPixels);
    // The right edge is exclusive: a maxX of 40.2 gives 41 + 1 = 42. The lower clamp at mask.left
    // keeps the width from going negative.
    mask.width = std::clamp(static_cast<int>(std::ceil(maxX)) + 1, mask.left, kPixels) - mask.left;
    mask.height = std::clamp(static_cast<int>(std::ceil(maxY)) + 1, mask.top, kPixels) - mask.top;
    for (auto& polygon : polygons)
        for (engine::Vector2& p : polygon)
            p = p - engine::Vector2{static_cast<float>(mask.left), static_cast<float>(mask.top)};
    mask.coverage = engine::RasteriseCoverage(polygons, mask.width, mask.height);
    mask.along.assign(mask.coverage.size(), 0);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const size_t i =
                static_cast<size_t>(y) * static_cast<size_t>(mask.width) + static_cast<size_t>(x);
            if (!mask.coverage[i]) continue;
            // The median is in box units, so the pixel's centre is converted back before
            // measuring.
            const engine::Vector2 centre{(static_cast<float>(mask.left + x) + 0.5f) / kScale,
                                         (static_cast<float>(mask.top + y) + 0.5f) / kScale};
            mask.along[i] = AlongMedian(stroke.median, centre);
        }
    return mask;
}

bool StrokeOrderView::Play(char32_t character) {
    if (!table) table = StrokeTable::Shared();
    const CharacterStrokes* strokes = table->Find(character);
    // Returns before touching the masks or the clock, so an unknown character leaves the current
    // picture as it is.
    if (!strokes || strokes->strokes.empty()) return false;
    masks_.clear();
    std::vector<float> lengths;
    for (const CharacterStroke& stroke : strokes->strokes) {
        masks_.push_back(Rasterise(stroke));
        lengths.push_back(masks_.back().length);
    }
    timeline_ = StrokeTimeline(lengths);
    time_ = 0;
    // Forces a full repaint: the finished count and progress may equal those last painted for
    // another character.
    painted_ = false;
    playing_ = true;
    if (picture) {
        if (picture->pixelWidth() != kPixels) picture->Resize(kPixels, kPixels);
        picture->gameObject()->SetActive(true);
    }
    if (glyph) glyph->SetEnabled(false);
    Paint();
    return true;
}

void StrokeOrderView::Stop() {
    playing_ = false;
    masks_.clear();
    if (picture) picture->gameObject()->SetActive(false);
    if (glyph) glyph->SetEnabled(true);
}

bool StrokeOrderView::showing() const {
    return picture && picture->gameObject()->activeSelf();
}

void StrokeOrderView::Update() {
    if (!playing_) return;
    // Window time: a paused game does not stop the writing.
    time_ += engine::Time::unscaledDeltaTime();
    if (time_ >= timeline_.Duration()) {
        // Held at the end and painted once more below, before updates stop.
        time_ = timeline_.Duration();
        playing_ = false;  // the written character stays until stopped or replayed
    }
    Paint();
}

void StrokeOrderView::Paint() {
    if (!picture || picture->pixelWidth() != kPixels) return;
    // Strokes run one after another: some are finished, at most one is being written.
    size_t finished = 0;
    while (finished < masks_.size() && timeline_.Progress(finished, time_) >= 1) ++finished;
    // With stroke 0 done and stroke 1 at 0.4, finished is 1 and progress 0.4. Once all are done
    // there is no mask at that index, and progress 0 keeps the brush step from reading one.
    const float progress = finished < masks_.size() ? timeline_.Progress(finished, time_) : 0;
    if (painted_ && finished == paintedFinished_ && progress == paintedProgress_)
        return;  // the brush is lifted: the picture has not changed
    const auto each = [](std::vector<std::uint8_t>& pixels, const StrokeMask& m, auto&& paint) {
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                const size_t i =
                    static_cast<size_t>(y) * static_cast<size_t>(m.width) + static_cast<size_t>(x);
                if (!m.coverage[i]) continue;
                std::uint8_t* dst = &pixels[(static_cast<size_t>(m.top + y) * kPixels +
                                             static_cast<size_t>(m.left + x)) *
                                            4];
                paint(dst, i);
            }
    };
    // The guide and the finished strokes change once a stroke: kept apart, so a frame
    // only adds the stroke being written.
    if (!painted_ || finished != paintedFinished_) {
        settled_.assign(static_cast<size_t>(kPixels) * kPixels * 4, 0);
        // The guide goes down for all strokes first, so the ink of the finished ones lies over it.
        for (size_t s = 0; s < masks_.size(); ++s) {
            const StrokeMask& m = masks_[s];
            each(settled_, m, [&](std::uint8_t* dst, size_t i) {
                Blend(dst, kGuide, static_cast<float>(m.coverage[i]) / 255.0f);
            });
        }
        for (size_t s = 0; s < finished; ++s) {
            const StrokeMask& m = masks_[s];
            each(settled_, m, [&](std::uint8_t* dst, size_t i) {
                Blend(dst, kInk, static_cast<float>(m.coverage[i]) / 255.0f);
            });
        }
    }
    std::vector<std::uint8_t>& pixels = picture->EditPixels();
    // The full copy wipes the last frame's brush; blending onto that frame again would build up
    // the soft edges.
    pixels = settled_;
    if (progress > 0) {
        const StrokeMask& m = masks_[finished];
        // Pixels up to this distance along the median count as written: at progress 0.25 of length
        // 200, those with `along` up to 50.
        const float reach = progress * m.length;
        each(pixels, m, [&](std::uint8_t* dst, size_t i) {
            if (m.along[i] <= reach) Blend(dst, kBrush, static_cast<float>(m.coverage[i]) / 255.0f);
        });
    }
    painted_ = true;
    paintedFinished_ = finished;
    paintedProgress_ = progress;
    picture->MarkChanged();
}
