#pragma once
// When each stroke of a character is written: one after another, the brush moving at
// one speed along each stroke's median (a long stroke takes longer, a dot never less
// than kShortest), lifted for kLift between strokes.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

class StrokeTimeline {
public:
    static constexpr float kSpeed = 1200;      // box units a second
    static constexpr float kShortest = 0.25f;  // seconds a stroke takes at least
    static constexpr float kLift = 0.2f;       // seconds between two strokes

    StrokeTimeline() = default;
    // One median length (box units) per stroke, in writing order.
    explicit StrokeTimeline(const std::vector<float>& lengths);

    size_t strokes() const { return starts_.size(); }
    float StartOf(size_t stroke) const { return starts_[stroke]; }
    float DurationOf(size_t stroke) const { return durations_[stroke]; }
    // From the first stroke's start to the last one's end.
    float Duration() const;
    // The share (0..1) of `stroke`'s median drawn `time` seconds after the start.
    float Progress(size_t stroke, float time) const;

    static float Length(const std::vector<engine::Vector2>& polyline);

private:
    std::vector<float> starts_, durations_;
};
