/*
 * Turns median lengths into start times and durations, kept in two parallel arrays that Duration
 * and Progress read.
 */
#include "ui/windows/StrokeTimeline.h"

#include <algorithm>

StrokeTimeline::StrokeTimeline(const std::vector<float>& lengths) {
    float at = 0;
    for (float length : lengths) {
        // A 600-unit stroke takes 0.5 s; 100 units would need only 0.083 s, so it gets kShortest.
        // Written in that order they start at 0 and 0.7 s.
        const float duration = std::max(kShortest, std::max(0.0f, length) / kSpeed);
        starts_.push_back(at);
        durations_.push_back(duration);
        at += duration + kLift;
    }
}

float StrokeTimeline::Duration() const {
    return starts_.empty() ? 0 : starts_.back() + durations_.back();
}

float StrokeTimeline::Progress(size_t stroke, float time) const {
    if (stroke >= starts_.size()) return 0;
    // Compared, not divided, so the end of a stroke is exactly 1 despite rounding.
    if (time >= starts_[stroke] + durations_[stroke]) return 1;
    // Before the stroke starts the quotient is negative and clamps to 0.
    return std::clamp((time - starts_[stroke]) / durations_[stroke], 0.0f, 1.0f);
}

float StrokeTimeline::Length(const std::vector<engine::Vector2>& polyline) {
    float length = 0;
    for (size_t i = 1; i < polyline.size(); ++i) length += (polyline[i] - polyline[i - 1]).Length();
    return length;
}
