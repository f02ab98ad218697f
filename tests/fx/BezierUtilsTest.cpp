/*
 * Checks the curve helpers on plain vectors, with no world and no frames, first as single points
 * and then as a sampled list.
 */
#include <gtest/gtest.h>

#include "fx/BezierUtils.h"

using engine::Vector3;

TEST(BezierUtilsTest, CurvePointWeighsTheThreeControlPoints) {
    const Vector3 p0{0, 0, 0}, p1{-2, 2, 0}, p2{10, 4, 1};
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(0, p0, p1, p2), p0);
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(1, p0, p1, p2), p2);
    const Vector3 mid = BezierUtils::CalculateCubicBezierPoint(0.5f, p0, p1, p2);
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x is 0 - 1 + 2.5 = 1.5.
    EXPECT_FLOAT_EQ(mid.x, 0.25f * 0 + 0.5f * -2 + 0.25f * 10);
    EXPECT_FLOAT_EQ(mid.y, 0.5f * 2 + 0.25f * 4);
    EXPECT_FLOAT_EQ(mid.z, 0.25f);
}

TEST(BezierUtilsTest, ListLeavesOutTheStartAndEndsOnTheEndPoint) {
    const Vector3 start{100, -300, 0}, control{98, -298, 0}, end{-400, 850, 0};
    const auto points = BezierUtils::GetBeizerList(start, control, end, 10);
    ASSERT_EQ(points.size(), 10u);
    EXPECT_EQ(points.back(), end);
    for (const Vector3& p : points) EXPECT_NE(p, start);
    // Index 2 is t = 3/10, because the list begins at t = 1/10 and not at the start point.
    const Vector3 third = BezierUtils::CalculateCubicBezierPoint(0.3f, start, control, end);
    EXPECT_FLOAT_EQ(points[2].x, third.x);
    EXPECT_FLOAT_EQ(points[2].y, third.y);

    EXPECT_EQ(BezierUtils::GetBeizerList(start, control, end, 1), std::vector<Vector3>{end});
    EXPECT_TRUE(BezierUtils::GetBeizerList(start, control, end, 0).empty());
}
