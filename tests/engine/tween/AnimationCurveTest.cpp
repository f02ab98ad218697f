/*
 * Evaluates small sets of keys at times whose results can be worked out by hand, covering linear
 * and Hermite interpolation, clamping beyond the end keys and the curve without keys.
 */
#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurveTest, LinearKeysInterpolateAndClampOutside) {
    AnimationCurve c({{1, 0}, {0, 10}, {2, 4}}, AnimationCurve::Interpolation::Linear);
    ASSERT_EQ(c.keys().front().time, 0);  // sorted
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 10);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 4);
}

TEST(AnimationCurveTest, HermiteWithFlatTangentsIsSmoothStep) {
    AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.15625f);  // 3t^2 - 2t^3
    EXPECT_FLOAT_EQ(c.Evaluate(1), 1);
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    // Unit slopes on both keys make the Hermite segment a straight line.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear01().Evaluate(0.3f), 0.3f);
    AnimationCurve c({{0, 0}, {1, 1}, {2, 0}});
    c.SmoothTangents();
    EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 0);  // a peak
    // With a flat tangent at the peak, the Hermite midpoint of the first segment is 0.5 + m / 8,
    // where m is the slope leaving the first key, so passing 0.5 takes a rising start.
    EXPECT_GT(c.Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurveTest, EmptyCurveIsIdentityAndAddKeyKeepsOrder) {
    AnimationCurve c;
    EXPECT_FLOAT_EQ(c.Evaluate(0.7f), 0.7f);
    c.SetInterpolation(AnimationCurve::Interpolation::Linear);
    c.AddKey({1, 2});
    c.AddKey({0, 0});
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);
}
