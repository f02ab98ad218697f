/*
 * Builds keyframe curves and evaluates them at a given time. Both constructors and the key
 * insertion keep the keys sorted by time, and evaluation depends on that order, as it finds its
 * segment by binary search. Tangents matter only in Hermite mode.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, Interpolation interpolation)
    : AnimationCurve(std::vector<Keyframe>(keys), interpolation) {}

AnimationCurve AnimationCurve::Linear01() {
    // With both tangents equal to the slope of 1, the Hermite terms add up to s itself, so the
    // result is a straight line.
    return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}, Interpolation::Hermite);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, Interpolation::Hermite);
}

// Goes behind keys with the same time, matching the order the stable sort gives in the
// constructor.
void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

void AnimationCurve::SmoothTangents() {
    size_t n = keys_.size();
    if (n < 2) return;
    // Gives 0 for two keys at the same time, which avoids dividing by zero.
    auto slope = [&](size_t a, size_t b) {
        float dt = keys_[b].time - keys_[a].time;
        return dt > 0 ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
    };
    for (size_t i = 0; i < n; ++i) {
        // Keys (0, 0), (1, 1), (3, 5) get the slopes 1, 5/3 and 2.
        float m = i == 0 ? slope(0, 1) : i == n - 1 ? slope(n - 2, n - 1) : slope(i - 1, i + 1);
        keys_[i].inTangent = keys_[i].outTangent = m;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return time;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; its predecessor starts the segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The two checks above leave only times strictly inside the curve, so next is neither the
    // first key nor the end.
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    float s = (time - k0.time) / dt;
    if (interpolation_ == Interpolation::Linear) return k0.value + (k1.value - k0.value) * s;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per time unit while s runs from 0 to 1, so dt rescales them.
    // EaseInOut(0, 0, 1, 1) at 0.25 leaves only h01, about 0.156.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
