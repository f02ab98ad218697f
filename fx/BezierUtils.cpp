/*
 * Samples a quadratic curve, weighting three points by t, to give a path of evenly spaced t
 * values.
 */
#include "fx/BezierUtils.h"

engine::Vector3 BezierUtils::CalculateCubicBezierPoint(float t, engine::Vector3 p0,
                                                       engine::Vector3 p1, engine::Vector3 p2) {
    const float u = 1 - t;
    // The weights sum to 1: t = 0.5 gives 0.25, 0.5 and 0.25.
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<engine::Vector3> BezierUtils::GetBeizerList(engine::Vector3 startPoint,
                                                        engine::Vector3 controlPoint,
                                                        engine::Vector3 endPoint, int segmentNum) {
    std::vector<engine::Vector3> points;
    if (segmentNum <= 0) return points;
    points.reserve(static_cast<size_t>(segmentNum));
    // With segmentNum = 4, t runs 0.25, 0.5, 0.75, 1; the last division is exactly 1.
    for (int i = 1; i <= segmentNum; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
        points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
    }
    return points;
}
