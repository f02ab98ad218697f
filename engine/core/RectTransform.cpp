/*
 * Converts points between a rectangle's local space and world space by walking the parent chain.
 * TransformPoint applies scale, rotation and offset at one level and hands the result to the
 * parent; InverseTransformPoint undoes the same steps from the root down. Position and bounds
 * build on that pair. World values are computed on each call, so a change to an ancestor shows at
 * once.
 */
#include "engine/core/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Positive degrees turn counter-clockwise with y up: (1, 0) by 90 becomes (0, 1). z passes
// through.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

RectTransform* RectTransform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vector3 RectTransform::TransformPoint(Vector3 local) const {
    // Scaling must precede rotation. Local (1, 0) with scale (2, 1) and 90 degrees gives (0, 2);
    // the other order would give (0, 1).
    Vector3 p = localPosition + Rotate(local.Scale(localScale), localRotation);
    const RectTransform* parentT = parent();
    return parentT ? parentT->TransformPoint(p) : p;
}

Vector3 RectTransform::InverseTransformPoint(Vector3 world) const {
    const RectTransform* parentT = parent();
    Vector3 inParent = parentT ? parentT->InverseTransformPoint(world) : world;
    Vector3 d = Rotate(inParent - localPosition, -localRotation);
    // An axis scaled to zero can't be inverted, so it maps to the pivot (0) instead of infinity or
    // NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(d.x, localScale.x), safeDiv(d.y, localScale.y), safeDiv(d.z, localScale.z)};
}

Vector3 RectTransform::position() const {
    const RectTransform* parentT = parent();
    return parentT ? parentT->TransformPoint(localPosition) : localPosition;
}

void RectTransform::SetPosition(Vector3 world) {
    const RectTransform* parentT = parent();
    localPosition = parentT ? parentT->InverseTransformPoint(world) : world;
}

float RectTransform::rotation() const {
    const RectTransform* parentT = parent();
    return localRotation + (parentT ? parentT->rotation() : 0.0f);
}

Vector3 RectTransform::lossyScale() const {
    const RectTransform* parentT = parent();
    return parentT ? localScale.Scale(parentT->lossyScale()) : localScale;
}

Rect RectTransform::WorldRect() const {
    float left = -pivot.x * sizeDelta.x, bottom = -pivot.y * sizeDelta.y;
    Vector3 corners[4] = {TransformPoint({left, bottom}),
                          TransformPoint({left + sizeDelta.x, bottom}),
                          TransformPoint({left, bottom + sizeDelta.y}),
                          TransformPoint({left + sizeDelta.x, bottom + sizeDelta.y})};
    // Rotation or negative scale can make any corner the extreme one, so all four are compared.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
