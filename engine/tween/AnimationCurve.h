#pragma once
// A curve given by keyframes, evaluated between them either linearly or by cubic
// Hermite interpolation with each key's tangents. Used as a tween ease (evaluated at
// the tween's linear progress in [0, 1]) and wherever a designer-set curve is needed.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key (value units per time unit)
    float outTangent = 0;  // slope leaving this key
};

class AnimationCurve {
public:
    enum class Interpolation { Linear, Hermite };

    AnimationCurve() = default;
    // Keys are sorted by time; keys sharing a time keep their order (a step).
    explicit AnimationCurve(std::vector<Keyframe> keys,
                            Interpolation interpolation = Interpolation::Hermite);
    AnimationCurve(std::initializer_list<Keyframe> keys,
                   Interpolation interpolation = Interpolation::Hermite);

    // (0, 0) -> (1, 1) straight.
    static AnimationCurve Linear01();
    // (t0, v0) -> (t1, v1) with flat tangents at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    void AddKey(Keyframe key);
    // Replaces every tangent by the finite-difference slope of its neighbours
    // (Catmull-Rom style; end keys take the slope of their only segment).
    void SmoothTangents();

    // Value at `time`. Before the first key the first value, after the last key the last
    // value. An empty curve is the identity (returns `time`), so an unset curve used as
    // an ease behaves as linear.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    Interpolation interpolation() const { return interpolation_; }
    void SetInterpolation(Interpolation mode) { interpolation_ = mode; }

private:
    std::vector<Keyframe> keys_;
    Interpolation interpolation_ = Interpolation::Hermite;
};

}  // namespace engine
