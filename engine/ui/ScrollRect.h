#pragma once
// A scroll view: `content` (a child of `viewport`, by default this object) moves
// inside the viewport when dragged, clamped so it never leaves a gap; optional
// inertia after release. Positions are normalized 0..1 (vertical: 0 = bottom of the
// content shown, 1 = top). A Scrollbar follows and drives the vertical position.
// Put a RectMask on the viewport to clip the content.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Scrollbar;

class ScrollRect : public Component, public IDragHandler {
public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;  // null = this object
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    Ref<Scrollbar> verticalScrollbar;
    Callbacks<Vector2> onValueChanged;  // normalized position

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    // Content offset range along y in viewport units: how far the content can move.
    float VerticalScrollRange() const;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

    // Moves the content back inside the limits now (after content size changes).
    void Clamp();

private:
    friend class Scrollbar;
    struct Bounds {
        float viewMinX, viewMaxX, viewMinY, viewMaxY;  // viewport rect in its local space
        float minX, maxX, minY, maxY;                  // content rect in the same space
    };
    bool GetBounds(Bounds& b) const;
    void MoveContent(Vector2 delta);
    void UpdateScrollbar();
    Vector2 velocity_{};
    bool dragging_ = false;
    float lastNotified_ = -1;
    Ref<Scrollbar> boundBar_;
};

// A bar with a handle. value 0..1 (0 = bottom for BottomToTop), size = handle
// fraction of the bar. Dragging the handle sets value and notifies.
class Scrollbar : public Selectable, public IDragHandler, public IPointerDownHandler {
public:
    enum class Direction { BottomToTop, TopToBottom };

    Ref<GameObject> handleRect;  // child that shows the handle
    Direction direction = Direction::BottomToTop;
    Callbacks<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void UpdateHandle();
    void SetFromPointer(const PointerEventData& e);
    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace engine
