/*
 * Feeds loop time through the ease to the driver, which does the actual reading and writing of the
 * value.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace engine {

Tween::Tween(std::unique_ptr<TweenDriver> driver, float duration)
    : TweenBase(duration), driver_(std::move(driver)) {
    SetEase(Tweens::DefaultEase());
}

void Tween::Begin() {
    if (driver_) driver_->Begin(relative());
}

void Tween::MoveInLoop(int loop, double /*from*/, double to, bool /*fire*/) {
    // A zero-length loop counts as finished.
    float t = duration() > 0 ? static_cast<float>(std::clamp(to / duration(), 0.0, 1.0)) : 1.0f;
    ApplyLoop(loop, t);
}

void Tween::ApplyLoop(int loop, float t) {
    if (!driver_) return;
    // Reversed before easing, so a backward loop retraces the same curve.
    float p = Backward(loop) ? 1.0f - t : t;
    // The third loop of a 0 to 10 Incremental tween passes 2 and runs from 20 to 30.
    int increments = loopType() == LoopType::Incremental ? loop : 0;
    driver_->Apply(EasedProgress(p), increments);
}

void Tween::Apply(float t) {
    if (!IsActive()) return;
    if (!IsStarted()) AdvanceTo(delay(), false);  // reads the start values
    ApplyLoop(CurrentLoopIndex(), std::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine
