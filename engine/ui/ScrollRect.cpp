/*
 * Scrolls content by shifting its world position and then measuring it against the viewport.
 * GetBounds is the shared basis: it puts both rectangles into the viewport's local space, and
 * limits, normalized positions and handle size are worked out from it afresh, so no scroll offset
 * is stored. Drags and inertia run MoveContent, then Clamp, then UpdateScrollbar, so the bar and
 * listeners see a position already inside the limits. The bar drives the view through a listener
 * attached in LateUpdate, while the view updates the bar silently, which keeps the two from
 * calling each other in a loop.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
GameObject* ViewportOf(const ScrollRect& s) {
    GameObject* v = s.viewport.Get();
    return v ? v : s.gameObject();
}
}  // namespace

// On false, b is left unfilled and its fields have no initial values, so callers must check the
// result before reading it.
bool ScrollRect::GetBounds(Bounds& b) const {
    GameObject* c = content.Get();
    GameObject* v = ViewportOf(*this);
    if (!c || !v) return false;
    const RectTransform& vt = v->transform();
    // The pivot is the local origin: a width of 400 with pivot 0.5 spans -200 to 200.
    b.viewMinX = -vt.pivot.x * vt.sizeDelta.x;
    b.viewMaxX = b.viewMinX + vt.sizeDelta.x;
    b.viewMinY = -vt.pivot.y * vt.sizeDelta.y;
    b.viewMaxY = b.viewMinY + vt.sizeDelta.y;
    // Content corners in the viewport's space (content may sit deeper than a child).
    Rect cw = c->transform().WorldRect();
    Vector3 lo = vt.InverseTransformPoint({cw.x, cw.y, 0});
    Vector3 hi = vt.InverseTransformPoint({cw.x + cw.width, cw.y + cw.height, 0});
    // A flipped or turned transform can swap the two corners, so each axis is sorted.
    b.minX = std::min(lo.x, hi.x);
    b.maxX = std::max(lo.x, hi.x);
    b.minY = std::min(lo.y, hi.y);
    b.maxY = std::max(lo.y, hi.y);
    return true;
}

void ScrollRect::MoveContent(Vector2 delta) {
    GameObject* c = content.Get();
    GameObject* v = ViewportOf(*this);
    if (!c || !v) return;
    // delta is in viewport units; move the content by the same world offset.
    RectTransform& ct = c->transform();
    // Subtracting two transformed points cancels the viewport's translation and keeps its scale
    // and rotation.
    Vector3 from = v->transform().TransformPoint({0, 0, 0});
    Vector3 to = v->transform().TransformPoint({delta.x, delta.y, 0});
    ct.SetPosition(ct.position() + (to - from));
}

void ScrollRect::Clamp() {
    Bounds b;
    if (!GetBounds(b)) return;
    Vector2 fix{};
    float contentH = b.maxY - b.minY, viewH = b.viewMaxY - b.viewMinY;
    {
        // For a view of -100..100, content at -230..70 leaves a gap on top and moves up 30;
        // content at -50..250 leaves one below and moves down 50.
        if (contentH <= viewH)
            fix.y = b.viewMaxY - b.maxY;  // short content sits at the top
        else if (b.maxY < b.viewMaxY)
            fix.y = b.viewMaxY - b.maxY;
        else if (b.minY > b.viewMinY)
            fix.y = b.viewMinY - b.minY;
    }
    float contentW = b.maxX - b.minX, viewW = b.viewMaxX - b.viewMinX;
    if (contentW <= viewW)
        fix.x = b.viewMinX - b.minX;
    else if (b.minX > b.viewMinX)
        fix.x = b.viewMinX - b.minX;
    else if (b.maxX < b.viewMaxX)
        fix.x = b.viewMaxX - b.maxX;
    // A disabled axis drops its correction, so content placed off-limits there stays where it was
    // put.
    if (!vertical) fix.y = 0;
    if (!horizontal) fix.x = 0;
    // The tolerance keeps rounding residue from nudging resting content every frame. Velocity is
    // cleared just on the axis that hit its limit.
    if (std::abs(fix.x) > 1e-4f || std::abs(fix.y) > 1e-4f) {
        MoveContent(fix);
        if (std::abs(fix.y) > 1e-4f) velocity_.y = 0;
        if (std::abs(fix.x) > 1e-4f) velocity_.x = 0;
    }
}

float ScrollRect::VerticalScrollRange() const {
    Bounds b;
    if (!GetBounds(b)) return 0;
    return std::max(0.0f, (b.maxY - b.minY) - (b.viewMaxY - b.viewMinY));
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return 0;
    float range = (b.maxY - b.minY) - (b.viewMaxY - b.viewMinY);
    if (range <= 1e-4f) return 1;  // everything visible: at the top
    return Clamp01((b.viewMinY - b.minY) / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Bounds b;
    if (!GetBounds(b)) return;
    float range = (b.maxY - b.minY) - (b.viewMaxY - b.viewMinY);
    if (range <= 1e-4f) return;
    // Inverse of the getter: with a range of 300, value 1 puts the content's bottom 300 below the
    // view's bottom, which lines up the tops.
    float targetMin = b.viewMinY - Clamp01(value) * range;
    MoveContent({0, targetMin - b.minY});
    velocity_ = {};
    UpdateScrollbar();
}

float ScrollRect::horizontalNormalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return 0;
    float range = (b.maxX - b.minX) - (b.viewMaxX - b.viewMinX);
    // Content that fits rests at the left edge, hence 0 here where the vertical getter gives 1.
    if (range <= 1e-4f) return 0;
    return Clamp01((b.viewMinX - b.minX) / range);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Bounds b;
    if (!GetBounds(b)) return;
    float range = (b.maxX - b.minX) - (b.viewMaxX - b.viewMinX);
    if (range <= 1e-4f) return;
    MoveContent({b.viewMinX - Clamp01(value) * range - b.minX, 0});
    velocity_ = {};
    UpdateScrollbar();
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    GameObject* v = ViewportOf(*this);
    if (!v) return;
    // MoveContent expects viewport units, so the world delta is divided by scale; a zero scale
    // yields no movement instead of a division by zero.
    Vector3 s = v->transform().lossyScale();
    Vector2 d{horizontal && s.x != 0 ? e.worldDelta.x / s.x : 0,
              vertical && s.y != 0 ? e.worldDelta.y / s.y : 0};
    MoveContent(d);
    Clamp();
    float dt = world().time().unscaledDeltaTime;
    // Blending half of the new speed smooths jitter: from rest, 10 units in 0.02 s is 500 per
    // second and stores 250.
    if (dt > 0) velocity_ = Vector2::Lerp(velocity_, d / dt, 0.5f);
    UpdateScrollbar();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollRect::LateUpdate() {
    // Follow the bar when the player drags it.
    if (Scrollbar* bar = verticalScrollbar.Get()) {
        // boundBar_ remembers which bar already has the listener, so it is added once and not
        // every frame.
        if (bar != boundBar_.Get()) {
            boundBar_ = bar;
            Ref<ScrollRect> self(this);
            bar->onValueChanged.AddListener([self](float v) {
                if (ScrollRect* s = self.Get()) s->SetVerticalNormalizedPosition(v);
            });
        }
    }
    float dt = world().time().unscaledDeltaTime;
    if (!dragging_ && inertia && dt > 0 &&
        (std::abs(velocity_.x) > 1 || std::abs(velocity_.y) > 1)) {
        // Raising the rate to dt makes decay independent of frame rate: at 0.135, a speed of 1000
        // is 135 after one second. Once both axes are at 1 or below, the branch below stops the
        // glide.
        velocity_ = velocity_ * std::pow(decelerationRate, dt);
        MoveContent(velocity_ * dt);
    } else if (!dragging_) {
        velocity_ = {};
    }
    // Runs even without motion, so content or a viewport resized since the last frame is pulled
    // back into range.
    Clamp();
    UpdateScrollbar();
}

void ScrollRect::UpdateScrollbar() {
    Bounds b;
    if (!GetBounds(b)) return;
    float pos = verticalNormalizedPosition();
    if (Scrollbar* bar = verticalScrollbar.Get()) {
        float contentH = b.maxY - b.minY, viewH = b.viewMaxY - b.viewMinY;
        // A view of 200 over content of 500 gives a 0.4 handle; the 0.05 floor keeps it visible on
        // very long content.
        bar->SetSize(contentH > 0 ? std::clamp(viewH / contentH, 0.05f, 1.0f) : 1.0f);
        bar->SetValueWithoutNotify(pos);
    }
    if (std::abs(pos - lastNotified_) > 1e-5f) {
        // Stored before the listeners run, so one that sets the position again compares against
        // the current value. The initial -1 lies outside 0..1, which makes the first call notify.
        lastNotified_ = pos;
        onValueChanged.Invoke({horizontalNormalizedPosition(), pos});
    }
}

// ---- Scrollbar --------------------------------------------------------------------

void Scrollbar::SetValue(float v) {
    v = Clamp01(v);
    bool changed = std::abs(v - value_) > 1e-6f;
    value_ = v;
    UpdateHandle();
    if (changed) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = Clamp01(v);
    UpdateHandle();
}

void Scrollbar::SetSize(float s) {
    size_ = Clamp01(s);
    UpdateHandle();
}

void Scrollbar::UpdateHandle() {
    GameObject* h = handleRect.Get();
    if (!h || !gameObject()) return;
    const RectTransform& bar = transform();
    float barMinY = -bar.pivot.y * bar.sizeDelta.y;
    float barH = bar.sizeDelta.y;
    float handleH = barH * size_;
    float v = direction == Direction::BottomToTop ? value_ : 1 - value_;
    // The handle travels the bar's length minus its own: a 200 bar with pivot 0.5 and a 40 handle
    // at value 0.5 puts the handle's bottom at -20, centred.
    float bottom = barMinY + v * (barH - handleH);
    RectTransform& ht = h->transform();
    ht.sizeDelta = {bar.sizeDelta.x, handleH};
    // Handle centred on the bar horizontally; its parent is the bar.
    float cx = (0.5f - bar.pivot.x) * bar.sizeDelta.x;
    ht.localPosition = {cx + (ht.pivot.x - 0.5f) * bar.sizeDelta.x, bottom + ht.pivot.y * handleH,
                        ht.localPosition.z};
}

void Scrollbar::SetFromPointer(const PointerEventData& e) {
    const RectTransform& bar = transform();
    Vector3 local = bar.InverseTransformPoint(e.worldPosition);
    float barMinY = -bar.pivot.y * bar.sizeDelta.y;
    float handleH = bar.sizeDelta.y * size_;
    float travel = bar.sizeDelta.y - handleH;
    if (travel <= 1e-4f) return;
    // Reverses UpdateHandle with the pointer taken as the handle's centre, so a press on the bar
    // jumps the handle there. SetValue clamps pointers beyond the ends.
    float v = (local.y - barMinY - handleH / 2) / travel;
    SetValue(direction == Direction::BottomToTop ? v : 1 - v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

}  // namespace engine
