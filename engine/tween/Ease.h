#pragma once
// Easing: pure float(float) functions mapping a tween's linear progress t in [0, 1]
// to eased progress. Every function returns exactly 0 at t = 0 and 1 at t = 1; the
// Back and Elastic families overshoot the [0, 1] range in between.
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    Count  // not an ease: the size of the table
};

using EaseFunction = float (*)(float);

// The function behind `ease`; Linear for out-of-range values.
EaseFunction GetEaseFunction(Ease ease);

// Eased progress for linear progress t in [0, 1]; exactly 0 at or below 0, 1 at or above 1.
float Evaluate(Ease ease, float t);

// Short stable name ("OutBack"), for logs and tests.
const char* EaseName(Ease ease);

}  // namespace engine
