/*
 * Builds ready-made tweens for a RectTransform's position, scale and rotation. Plain value
 * shortcuts hand a getter and a setter to Tweens::To, while paths, punches and shakes hand a
 * driver object to Tweens::Run. A driver works in two stages: Begin reads the start value, then
 * Apply turns eased progress into a value and writes it through the setter. The lambdas capture a
 * raw pointer to the transform, so the new tweens are bound to its game object, and that same
 * binding is what DOKill searches by.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Tweens.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

using Getter = std::function<Vector3()>;
using Setter = std::function<void(Vector3)>;

// The space is chosen once, when the closure is made. World goes through position(), any other
// value reads localPosition directly; pair it with PositionSetter for the same space, or the start
// would be read in one space and written in another.
Getter PositionGetter(RectTransform* t, PathSpace space) {
    if (space == PathSpace::World) return [t] { return t->position(); };
    return [t] { return t->localPosition; };
}
Setter PositionSetter(RectTransform* t, PathSpace space) {
    if (space == PathSpace::World) return [t](Vector3 v) { t->SetPosition(v); };
    return [t](Vector3 v) { t->localPosition = v; };
}

// The target is the game object, not the transform, so by-target calls such as Tweens::Kill must
// be given the game object's pointer. Calling SetTarget again on the returned handle replaces this
// binding, and the tween then no longer ends with the transform it writes to.
TweenHandle Bind(TweenHandle h, RectTransform& t) {
    return h.SetTarget(&t.gameObject());
}

template <class T>
TweenHandle Value(RectTransform& t, std::function<T()> get, std::function<void(T)> set, T end,
                  float duration) {
    // The value is only described here; the start is read through get when the tween begins, so a
    // delayed tween starts from wherever the transform is by then.
    return Bind(Tweens::To<T>(std::move(get), std::move(set), end, duration), t);
}

// Straight segments through the start and the given points, walked at constant speed.
class PathDriver final : public TweenDriver {
public:
    PathDriver(Getter get, Setter set, std::vector<Vector3> points)
        : get_(std::move(get)), set_(std::move(set)), input_(std::move(points)) {}

    // Rebuilds the whole path from input_, which stays untouched, so another Begin starts from the
    // current position without adding offsets twice. Relative points are all offsets from the
    // start, not from the previous point: start (1,0,0) with points (2,0,0) and (3,0,0) gives 1,
    // 3, 4 on x. lengths_ gets one running total per point, beginning with 0 for the start.
    void Begin(bool relative) override {
        Vector3 start = get_();
        points_.assign(1, start);
        for (const Vector3& p : input_) points_.push_back(relative ? start + p : p);
        lengths_.assign(1, 0.0f);
        for (size_t i = 1; i < points_.size(); ++i)
            lengths_.push_back(lengths_.back() + Vector3::Distance(points_[i - 1], points_[i]));
    }

    // For incremental loops the whole path is moved by its start-to-end vector once per finished
    // loop. A path from x = 0 to x = 5 runs from 5 to 10 when increments is 1. A closed path has a
    // zero vector and so repeats in place.
    void Apply(float eased, int increments) override {
        Vector3 shift = (points_.back() - points_.front()) * static_cast<float>(increments);
        set_(At(eased) + shift);
    }

private:
    // Maps progress to distance, then distance to a segment. With points (0,0,0), (3,0,0), (3,4,0)
    // the totals are 0, 3, 7; eased 0.5 gives d = 3.5, which passes the 3 of segment 1, so segment
    // 2 is used with s = (3.5 - 3) / 4 = 0.125 and the result is (3, 0.5, 0).
    Vector3 At(float eased) const {
        float total = lengths_.back();
        // With no given points, or with all of them on the start, there is no length to divide by:
        // the value stays at the first point and switches to the last at the end.
        if (points_.size() < 2 || total <= 0) return eased >= 1 ? points_.back() : points_.front();
        // Returns the stored point itself, so a finished path lands on it without rounding error
        // from the division and Lerp below.
        if (eased == 1.0f) return points_.back();
        float d = eased * total;
        // Segment holding distance d; overshooting eases extend the first/last segment.
        size_t seg = 1;
        while (seg + 1 < lengths_.size() && lengths_[seg] < d) ++seg;
        // Skip zero-length segments (a point repeating the previous one).
        float segLen = lengths_[seg] - lengths_[seg - 1];
        // Still possible after the search when d is 0 and the first point repeats the start, or
        // when d is past the total and the last point is repeated. Returning the point avoids a
        // division by zero.
        if (segLen <= 0) return points_[seg];
        float s = (d - lengths_[seg - 1]) / segLen;
        return Vector3::Lerp(points_[seg - 1], points_[seg], s);
    }

    Getter get_;
    Setter set_;
    std::vector<Vector3> input_;
    std::vector<Vector3> points_;
    // Same size as points_ and never decreasing, which the search in At relies on.
    std::vector<float> lengths_;  // distance from the start to each point
};

// Offsets that return to zero: base + offset(progress), exactly base at the end.
class OffsetDriver : public TweenDriver {
public:
    OffsetDriver(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
    // The relative flag has no meaning here because the motion ends where it began. base_ is
    // whatever the property reads at this moment, so a punch begun while another tween is moving
    // the same property takes that in-between value as its rest value.
    void Begin(bool) override {
        base_ = get_();
        Prepare();
    }
    // Writes base_ itself at both ends instead of adding a computed zero, so rounding in Offset
    // cannot leave the property slightly off. The increments are ignored, so incremental loops do
    // not drift.
    void Apply(float eased, int) override {
        set_(eased >= 1 || eased <= 0 ? base_ : base_ + Offset(eased));
    }

protected:
    // Called after base_ has been read and before any Offset, for subclasses that need a table
    // built.
    virtual void Prepare() {}
    virtual Vector3 Offset(float t) const = 0;

private:
    Getter get_;
    Setter set_;
    Vector3 base_;
};

// A sine swing that fades out linearly. vibrato_ is the number of half swings in the run, and
// elasticity_ scales the swings opposite to the punch: 0 removes them, 1 keeps them at full size.
class PunchDriver final : public OffsetDriver {
public:
    PunchDriver(Getter get, Setter set, Vector3 punch, int vibrato, float elasticity)
        : OffsetDriver(std::move(get), std::move(set)),
          punch_(punch),
          vibrato_(std::max(1, vibrato)),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

protected:
    Vector3 Offset(float t) const override {
        // With vibrato 2 and elasticity 0.5, t = 0.25 gives sine 1 and an offset of 0.75 times the
        // punch; t = 0.75 gives sine -1, halved to -0.5, then faded by 0.25 to -0.125 times the
        // punch.
        float s = std::sin(t * static_cast<float>(vibrato_) * kPi);
        if (s < 0) s *= elasticity_;
        return punch_ * (s * (1 - t));
    }

private:
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
};

// Steps a static counter whose unsigned arithmetic wraps, so successive shakes get different seeds
// while the series itself repeats from run to run. The last bit is forced on because a zero state
// would make the xorshift generator return zero forever. The counter has no lock, in keeping with
// the main-thread rule.
uint32_t NextShakeSeed() {
    static uint32_t series = 0x2545F491u;
    series = series * 1664525u + 1013904223u;
    return series | 1u;
}

class ShakeDriver final : public OffsetDriver {
public:
    ShakeDriver(Getter get, Setter set, Vector3 strength, int vibrato, uint32_t seed)
        : OffsetDriver(std::move(get), std::move(set)),
          strength_(strength),
          vibrato_(std::max(1, vibrato)),
          seed_(seed ? seed : NextShakeSeed()) {}

protected:
    // Builds the table of random offsets that Offset walks through. The generator state starts
    // from seed_ each time, so another Begin produces the same shake again.
    void Prepare() override {
        uint32_t state = seed_;
        auto unit = [&state] {  // xorshift32 -> [-1, 1]
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return static_cast<float>(state) / 4294967295.0f * 2 - 1;
        };
        // The table starts and ends with zero, giving vibrato_ + 2 entries. With vibrato 4 the
        // entries between are scaled by 1, 0.75, 0.5 and 0.25, so the shake weakens towards its
        // end.
        offsets_.assign(1, Vector3{});
        for (int i = 0; i < vibrato_; ++i) {
            float fade = 1 - static_cast<float>(i) / static_cast<float>(vibrato_);
            // The three draws happen in this order; changing it would change the shake that a
            // given seed produces.
            float x = unit(), y = unit(), z = unit();
            offsets_.push_back(Vector3{strength_.x * x, strength_.y * y, strength_.z * z} * fade);
        }
        offsets_.push_back(Vector3{});
    }
    // Spreads the entries evenly over the run and blends neighbours. With vibrato 4 there are 5
    // gaps, so t = 0.5 gives x = 2.5 and the value halfway between entries 2 and 3.
    Vector3 Offset(float t) const override {
        float x = t * static_cast<float>(offsets_.size() - 1);
        // The cap keeps i + 1 inside the table even if t rounds up to the last entry.
        auto i = std::min(static_cast<size_t>(x), offsets_.size() - 2);
        return Vector3::Lerp(offsets_[i], offsets_[i + 1], x - static_cast<float>(i));
    }

private:
    Vector3 strength_;
    int vibrato_;
    uint32_t seed_;
    std::vector<Vector3> offsets_;
};

TweenHandle RunBound(RectTransform& t, std::unique_ptr<TweenDriver> driver, float duration,
                     bool linear) {
    TweenHandle h = Bind(Tweens::Run(std::move(driver), duration), t);
    // Punches and shakes shape their own motion over time, so they replace the ease with a linear
    // one. Paths pass false and keep the ease the tween was created with.
    if (linear) h.SetEase(Ease::Linear);
    return h;
}

}  // namespace

TweenHandle Tweens::DOMove(RectTransform& t, Vector3 end, float duration) {
    RectTransform* p = &t;
    return Value<Vector3>(
        t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, end, duration);
}

TweenHandle Tweens::DOMoveX(RectTransform& t, float endX, float duration) {
    RectTransform* p = &t;
    return Value<float>(
        t, [p] { return p->position().x; },
        [p](float x) {
            // The position is read again at each write, so changes made to y and z by other code
            // or by a parallel DOMoveY survive.
            Vector3 w = p->position();
            p->SetPosition({x, w.y, w.z});
        },
        endX, duration);
}

TweenHandle Tweens::DOMoveY(RectTransform& t, float endY, float duration) {
    RectTransform* p = &t;
    return Value<float>(
        t, [p] { return p->position().y; },
        [p](float y) {
            Vector3 w = p->position();
            p->SetPosition({w.x, y, w.z});
        },
        endY, duration);
}

TweenHandle Tweens::DOLocalMove(RectTransform& t, Vector3 end, float duration) {
    RectTransform* p = &t;
    return Value<Vector3>(
        t, [p] { return p->localPosition; }, [p](Vector3 v) { p->localPosition = v; }, end,
        duration);
}

// Reads and writes the single component, so tweens on x and y of one transform can run side by
// side.
TweenHandle Tweens::DOLocalMoveX(RectTransform& t, float endX, float duration) {
    RectTransform* p = &t;
    return Value<float>(
        t, [p] { return p->localPosition.x; }, [p](float x) { p->localPosition.x = x; }, endX,
        duration);
}

TweenHandle Tweens::DOLocalMoveY(RectTransform& t, float endY, float duration) {
    RectTransform* p = &t;
    return Value<float>(
        t, [p] { return p->localPosition.y; }, [p](float y) { p->localPosition.y = y; }, endY,
        duration);
}

TweenHandle Tweens::DOAnchorPos(RectTransform& t, Vector2 end, float duration) {
    RectTransform* p = &t;
    return Value<Vector2>(
        t, [p] { return p->anchoredPosition(); }, [p](Vector2 v) { p->SetAnchoredPosition(v); },
        end, duration);
}

TweenHandle Tweens::DOAnchorPosX(RectTransform& t, float endX, float duration) {
    return DOLocalMoveX(t, endX, duration);
}

TweenHandle Tweens::DOAnchorPosY(RectTransform& t, float endY, float duration) {
    return DOLocalMoveY(t, endY, duration);
}

TweenHandle Tweens::DOScale(RectTransform& t, float end, float duration) {
    return DOScale(t, Vector3{end, end, end}, duration);
}

TweenHandle Tweens::DOScale(RectTransform& t, Vector3 end, float duration) {
    RectTransform* p = &t;
    return Value<Vector3>(
        t, [p] { return p->localScale; }, [p](Vector3 v) { p->localScale = v; }, end, duration);
}

TweenHandle Tweens::DOScaleX(RectTransform& t, float end, float duration) {
    RectTransform* p = &t;
    return Value<float>(
        t, [p] { return p->localScale.x; }, [p](float v) { p->localScale.x = v; }, end, duration);
}

TweenHandle Tweens::DOScaleY(RectTransform& t, float end, float duration) {
    RectTransform* p = &t;
    return Value<float>(
        t, [p] { return p->localScale.y; }, [p](float v) { p->localScale.y = v; }, end, duration);
}

TweenHandle Tweens::DORotate(RectTransform& t, float endDegrees, float duration) {
    RectTransform* p = &t;
    return Value<float>(
        t, [p] { return p->rotation(); },
        [p](float deg) {
            RectTransform* parent = p->parent();
            // The tween runs in world degrees but the stored angle is local, so the parent's
            // current rotation is taken off at each write: 90 under a parent at 30 stores 60. A
            // parent that turns meanwhile is compensated. Angles are not wrapped here.
            p->localRotation = deg - (parent ? parent->rotation() : 0.0f);
        },
        endDegrees, duration);
}

TweenHandle Tweens::DOLocalRotate(RectTransform& t, float endDegrees, float duration) {
    RectTransform* p = &t;
    return Value<float>(
        t, [p] { return p->localRotation; }, [p](float deg) { p->localRotation = deg; }, endDegrees,
        duration);
}

TweenHandle Tweens::DOPath(RectTransform& t, std::vector<Vector3> points, float duration,
                           PathSpace space) {
    auto driver = std::make_unique<PathDriver>(PositionGetter(&t, space), PositionSetter(&t, space),
                                               std::move(points));
    return RunBound(t, std::move(driver), duration, false);
}

TweenHandle Tweens::DOPunchScale(RectTransform& t, Vector3 punch, float duration, int vibrato,
                                 float elasticity) {
    RectTransform* p = &t;
    auto driver = std::make_unique<PunchDriver>([p] { return p->localScale; },
                                                [p](Vector3 v) { p->localScale = v; }, punch,
                                                vibrato, elasticity);
    return RunBound(t, std::move(driver), duration, true);
}

TweenHandle Tweens::DOPunchPosition(RectTransform& t, Vector3 punch, float duration, int vibrato,
                                    float elasticity) {
    auto driver = std::make_unique<PunchDriver>(PositionGetter(&t, PathSpace::Local),
                                                PositionSetter(&t, PathSpace::Local), punch,
                                                vibrato, elasticity);
    return RunBound(t, std::move(driver), duration, true);
}

TweenHandle Tweens::DOShakePosition(RectTransform& t, float duration, Vector3 strength, int vibrato,
                                    uint32_t seed) {
    auto driver = std::make_unique<ShakeDriver>(PositionGetter(&t, PathSpace::Local),
                                                PositionSetter(&t, PathSpace::Local), strength,
                                                vibrato, seed);
    return RunBound(t, std::move(driver), duration, true);
}

TweenHandle Tweens::DOShakeScale(RectTransform& t, float duration, Vector3 strength, int vibrato,
                                 uint32_t seed) {
    RectTransform* p = &t;
    auto driver = std::make_unique<ShakeDriver>([p] { return p->localScale; },
                                                [p](Vector3 v) { p->localScale = v; }, strength,
                                                vibrato, seed);
    return RunBound(t, std::move(driver), duration, true);
}

// Works by game object, so it also ends other tweens bound to that object, including ones nested
// in sequences, and not just those made by these shortcuts. Returns how many were killed.
int Tweens::DOKill(RectTransform& t, bool complete) {
    return Tweens::Kill(&t.gameObject(), complete);
}

}  // namespace engine
