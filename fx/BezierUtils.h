#pragma once
// Points on the curve a flying coin follows.
#include <vector>

#include "engine/core/Math.h"

class BezierUtils {
public:
    // The curve through three control points at t in [0, 1]:
    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0,
                                                     engine::Vector3 p1, engine::Vector3 p2);

    // `segmentNum` points at t = i / segmentNum for i = 1 .. segmentNum: the start point
    // is left out, the last point is `endPoint`. Empty for segmentNum <= 0.
    static std::vector<engine::Vector3> GetBeizerList(engine::Vector3 startPoint,
                                                      engine::Vector3 controlPoint,
                                                      engine::Vector3 endPoint, int segmentNum);
};
