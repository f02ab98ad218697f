#pragma once
// Placement of a game object in its parent's space. Positions are in canvas
// reference units (1080 x 1920 for the screens), y grows upward. localPosition is
// the offset of this object's pivot from the parent's pivot, before the parent's
// rotation (degrees about the screen axis, counter-clockwise) and scale.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : owner_(owner) {}

    Vector3 localPosition{};
    Vector3 localScale{1, 1, 1};
    float localRotation = 0;           // degrees
    Vector2 sizeDelta{100, 100};       // width, height in local units
    Vector2 pivot{0.5f, 0.5f};         // 0..1 within the rectangle

    GameObject& gameObject() const { return owner_; }
    RectTransform* parent() const;

    // World (canvas) space through the whole parent chain.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    Vector3 lossyScale() const;

    // Maps a point from local space (relative to the pivot) to world space and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // World-space axis-aligned bounds of the rectangle (ignores rotation of corners
    // beyond their bounding box).
    Rect WorldRect() const;

    Vector2 anchoredPosition() const { return localPosition.xy(); }
    void SetAnchoredPosition(Vector2 p) { localPosition = {p.x, p.y, localPosition.z}; }

private:
    GameObject& owner_;
};

}  // namespace engine
