/*
 * Samples the easing functions over progress 0 to 1 and compares them with exact end points, known
 * values and range limits. The end-point test walks the enum up to Ease::Count, so a value added
 * before Count is covered without edits. kInOut is kept by hand, and a new in-out ease has to be
 * added there to get the midpoint check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {
constexpr Ease kInOut[] = {Ease::InOutQuad, Ease::InOutCubic,  Ease::InOutQuart,
                           Ease::InOutSine, Ease::InOutExpo,   Ease::InOutCirc,
                           Ease::InOutBack, Ease::InOutBounce, Ease::InOutElastic};

// Scans 1000 samples from 0 to 0.999 and leaves out 1, so a maximum above 1 comes from inside the
// curve. A peak between two samples is slightly underestimated, which the 0.01 tolerance absorbs.
float Extreme(Ease e, bool max) {
    float best = Evaluate(e, 0);
    for (int i = 1; i < 1000; ++i) {
        float v = Evaluate(e, static_cast<float>(i) / 1000);
        best = max ? std::max(best, v) : std::min(best, v);
    }
    return best;
}
}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1), 1.0f) << EaseName(e);
        EXPECT_EQ(GetEaseFunction(e)(1), 1.0f) << EaseName(e);
    }
}

TEST(EaseTest, InOutEasesPassThroughTheMiddle) {
    for (Ease e : kInOut) EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f) << EaseName(e);
}

TEST(EaseTest, KnownShapes) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
    // The first half is 2t^2: 2 * 0.0625 = 0.125.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_NEAR(Evaluate(Ease::OutSine, 0.5f), 0.70710678f, 1e-6f);
}

TEST(EaseTest, BackOvershootsAndBounceStaysInRange) {
    // OutBack peaks about 10 % past the end; InBack dips about 10 % below the start.
    EXPECT_NEAR(Extreme(Ease::OutBack, true), 1.1f, 0.01f);
    EXPECT_NEAR(Extreme(Ease::InBack, false), -0.1f, 0.01f);
    EXPECT_GT(Extreme(Ease::OutElastic, true), 1.0f);
    EXPECT_LE(Extreme(Ease::OutBounce, true), 1.0f);
    EXPECT_GE(Extreme(Ease::OutBounce, false), 0.0f);
}

TEST(EaseTest, OutOfRangeEaseFallsBackToLinear) {
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(999), 0.4f), 0.4f);
}
