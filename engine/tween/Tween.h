#pragma once
// One tween: drives one value from its start (read when the tween starts, after the
// delay) to its end over each loop, through a driver that knows how to read and write
// the value. Values are set through the driver on every step; no value is written
// before the tween starts.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenBase.h"

namespace engine {

// Reads and writes what a tween animates.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // The tween starts: read the start value; `relative` makes the end an offset from it.
    virtual void Begin(bool relative) = 0;
    // Writes the value for eased progress `eased` (0 = start, 1 = end; may overshoot).
    // `increments` is the number of whole start->end distances to add (incremental loops).
    virtual void Apply(float eased, int increments) = 0;
};

// Arithmetic a value type needs to be tweened. Specialised for float, Vector2, Vector3
// and Color; specialise it for other types to use Tweens::To<T>.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float Scale(float a, float k) { return a * k; }
};

template <>
struct TweenValue<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
    static Vector2 Scale(Vector2 a, float k) { return a * k; }
};

template <>
struct TweenValue<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
    static Vector3 Scale(Vector3 a, float k) { return a * k; }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
};

// Drives a value through a getter and a setter: start = getter() at start, then
// setter(lerp(start, end, eased)).
template <class T>
class ValueDriver final : public TweenDriver {
public:
    using Ops = TweenValue<T>;
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), endInput_(end), end_(end) {}

    void Begin(bool relative) override {
        if (getter_) start_ = getter_();
        end_ = relative ? Ops::Add(start_, endInput_) : endInput_;
    }
    void Apply(float eased, int increments) override {
        if (!setter_) return;
        if (increments == 0) {
            setter_(Ops::Lerp(start_, end_, eased));
            return;
        }
        T shift = Ops::Scale(Ops::Sub(end_, start_), static_cast<float>(increments));
        setter_(Ops::Lerp(Ops::Add(start_, shift), Ops::Add(end_, shift), eased));
    }
    const T& start() const { return start_; }
    const T& end() const { return end_; }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endInput_;
    T start_{};
    T end_;
};

class Tween final : public TweenBase {
public:
    // duration: seconds per loop (scaled or unscaled time, see SetUpdate). The ease
    // starts as Tweens::DefaultEase().
    Tween(std::unique_ptr<TweenDriver> driver, float duration);

    void Apply(float t) override;
    TweenDriver* driver() const { return driver_.get(); }

protected:
    void Begin() override;
    void MoveInLoop(int loop, double from, double to, bool fire) override;

private:
    void ApplyLoop(int loop, float t);

    std::unique_ptr<TweenDriver> driver_;
};

}  // namespace engine
