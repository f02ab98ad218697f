/*
 * Keeps one tween's clock and turns its movement into per-loop moves and callbacks. pos_ counts
 * seconds from the start of the delay, and loop_ counts finished loops. Step adds elapsed time,
 * AdvanceTo walks forward loop by loop through MoveInLoop, and SeekTo can also go backward,
 * without callbacks. Callbacks may restart, complete or kill the tween, so those calls raise run_,
 * and a walk that finds it changed after a callback is abandoned.
 */
#include "engine/tween/TweenBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Endless tweens skip whole loops (keeping the yoyo phase) when one step spans more
// than this many, so a long hitch cannot stall the frame.
constexpr double kMaxLoopsPerStep = 64;
}  // namespace

TweenBase::TweenBase(double duration) : duration_(std::max(0.0, duration)) {}

TweenBase::~TweenBase() {
    if (indexed_) owner_->Unindex(*this);
}

void TweenBase::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
}

void TweenBase::SetEase(Ease ease) {
    ease_ = ease;
    // EasedProgress prefers curve_, so a leftover curve would hide the new ease.
    curve_.reset();
}

void TweenBase::SetEase(AnimationCurve curve) {
    curve_ = std::make_shared<const AnimationCurve>(std::move(curve));
}

void TweenBase::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
}

void TweenBase::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
}
void TweenBase::SetRelative(bool relative) {
    relative_ = relative;
}
void TweenBase::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
}

void TweenBase::SetTarget(const Object* target) {
    // Leaves the index while targetId_ still holds the old target.
    if (indexed_) owner_->Unindex(*this);
    hasTarget_ = target != nullptr;
    targetId_ = target;
    targetLife_ = target ? target->LifeToken() : std::weak_ptr<void>();
    if (owner_ && hasTarget_ && !killed_) owner_->Index(*this);
}

void TweenBase::SetOwner(Tweens* owner) {
    auto rehome = [owner](TweenBase& t) {
        if (t.owner_ == owner) return;
        if (t.indexed_) t.owner_->Unindex(t);
        t.owner_ = owner;
        if (owner && t.hasTarget_ && !t.killed_) owner->Index(t);
    };
    rehome(*this);
    ForEachNested(rehome);  // visits every depth
}

bool TweenBase::TargetGone() const {
    return hasTarget_ && targetLife_.expired();
}

bool TweenBase::IsActive() const {
    return !killed_ && !TargetGone();
}

bool TweenBase::IsPlaying() const {
    return IsActive() && !paused_ && !complete_;
}

bool TweenBase::HasTarget(const Object* target) const {
    // The expiry test keeps a new object at a reused address from matching a dead target.
    return hasTarget_ && target && targetId_ == target && !targetLife_.expired();
}

double TweenBase::FullDuration() const {
    // A 1 s delay and three 2 s loops give 7.
    return loops_ < 0 ? kInfinity : delay_ + duration_ * loops_;
}

float TweenBase::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(duration_);
    return loops_ < 0 ? std::numeric_limits<float>::infinity()
                      : static_cast<float>(duration_ * loops_);
}

float TweenBase::Elapsed(bool includeLoops) const {
    double played = std::max(0.0, pos_ - delay_);
    if (includeLoops) return static_cast<float>(played);
    // On completion loop_ equals loops_, so the subtraction below would give 0 instead of a full
    // loop.
    if (complete_) return static_cast<float>(duration_);
    return static_cast<float>(std::clamp(played - loop_ * duration_, 0.0, duration_));
}

int TweenBase::CurrentLoopIndex() const {
    return loops_ > 0 ? std::min(loop_, loops_ - 1) : loop_;
}

float TweenBase::EasedProgress(float t) const {
    return curve_ ? curve_->Evaluate(t) : Evaluate(ease_, t);
}

void TweenBase::Play() {
    if (!IsActive() || parent_) return;
    paused_ = false;
}

void TweenBase::Pause() {
    if (!IsActive() || parent_) return;
    paused_ = true;
}

void TweenBase::Restart(bool includeDelay) {
    if (!IsActive() || parent_) return;
    // Makes an AdvanceTo that is running a callback stop once the callback returns.
    ++run_;
    if (started_) {
        SeekTo(0);
        if (!includeDelay) pos_ = delay_;
    } else {
        // Never started: only the delay may have run; a silent seek would swallow OnStart.
        pos_ = includeDelay ? 0.0 : delay_;
        loop_ = 0;
    }
    paused_ = false;
}

void TweenBase::Complete(bool withCallbacks) {
    if (!IsActive() || parent_ || complete_ || loops_ < 0) return;
    unsigned run = ++run_;
    bool hadStarted = started_;
    AdvanceTo(FullDuration(), withCallbacks);
    // Even the quiet form reports start and completion; it leaves out updates, loop steps and
    // nested callbacks. The second check stops it if onStart_ took over the tween.
    if (!withCallbacks && run_ == run && !killed_) {
        if (!hadStarted && onStart_) onStart_();
        if (run_ == run && !killed_ && complete_ && onComplete_) onComplete_();
    }
    AutoKillIfDone();
}

void TweenBase::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) Complete();
    MarkKilled();
}

void TweenBase::MarkKilled() {
    if (killed_) return;
    // Set before Unindex and OnKilled, so a repeated call returns at once.
    killed_ = true;
    if (indexed_) owner_->Unindex(*this);
    ++run_;
    OnKilled();
}

void TweenBase::AutoKillIfDone() {
    // A child stays alive when done because its sequence may rewind and replay it.
    if (complete_ && autoKill_ && !parent_ && !killed_) MarkKilled();
}

double TweenBase::Step(double dt) {
    if (!IsActive()) {
        if (!killed_) MarkKilled();  // the target died: end without callbacks
        return dt;
    }
    if (complete_) return dt;
    dt = std::max(0.0, dt);
    double full = FullDuration();
    double target = pos_ + dt;
    // Worked out before AdvanceTo, whose callbacks may move pos_. At position 1.75 of 2, a dt of
    // 0.5 leaves 0.25 unused.
    double unused = target > full ? target - full : 0.0;
    AdvanceTo(target, true);
    AutoKillIfDone();
    return unused;
}

void TweenBase::AdvanceTo(double target, bool fire) {
    if (killed_ || complete_) return;
    target = std::min(target, FullDuration());
    // An equal target goes on, which lets a tween without delay start at position 0.
    if (target < pos_) return;
    if (target < delay_) {
        pos_ = target;
        return;
    }
    unsigned run = run_;
    bool justStarted = false;
    if (pos_ < delay_) pos_ = delay_;
    if (!started_) {
        started_ = true;
        justStarted = true;
        // Begin waits for the delay to end, so the start value is read as it is then.
        Begin();
    }
    if (justStarted && fire && onStart_) {
        onStart_();
        if (run_ != run || killed_) return;
    }

    int finishedLoops = 0;
    if (duration_ <= 0) {
        // Zero-length loops cannot be walked through time: a finite run finishes at
        // once, an endless one finishes one loop per advance.
        if (loops_ < 0) {
            MoveInLoop(loop_, 0, 0, fire);
            if (run_ != run || killed_) return;
            ++loop_;
            finishedLoops = 1;
        } else {
            // Only the last loop is played, since its direction decides the final value.
            MoveInLoop(loops_ - 1, 0, 0, fire);
            if (run_ != run || killed_) return;
            finishedLoops = loops_ - loop_;
            loop_ = loops_;
            complete_ = true;
        }
        pos_ = target;
    } else {
        if (loops_ < 0 && target - pos_ > kMaxLoopsPerStep * duration_) {
            // The last few loops are still walked. With 1 s loops, going from 0 to 101.5 skips 99,
            // or 98 for Yoyo so the direction is unchanged. Skipped loops still count towards
            // onStepComplete_.
            int skip = static_cast<int>((target - pos_) / duration_) - 2;
            if (loopType_ == LoopType::Yoyo) skip -= skip % 2;
            double offset = pos_ - (delay_ + loop_ * duration_);
            loop_ += skip;
            finishedLoops += skip;
            pos_ = delay_ + loop_ * duration_ + offset;
        }
        for (;;) {
            // With no delay and 2 s loops, going from 1.5 to 4.5 makes three moves: 1.5 to 2 in
            // loop 0, 0 to 2 in loop 1, and 0 to 0.5 in loop 2.
            double loopStart = delay_ + loop_ * duration_;
            double loopEnd = delay_ + (loop_ + 1) * duration_;
            double segEnd = std::min(target, loopEnd);
            double from = std::clamp(pos_ - loopStart, 0.0, duration_);
            MoveInLoop(loop_, from, segEnd - loopStart, fire);
            if (run_ != run || killed_) return;
            // Written only after the check, as an interrupting callback may have set pos_ itself.
            pos_ = segEnd;
            if (segEnd < loopEnd) break;
            ++loop_;
            ++finishedLoops;
            if (loops_ >= 0 && loop_ >= loops_) {
                complete_ = true;
                break;
            }
            // Exactly on a loop boundary: the next loop begins with the next advance.
            if (target <= loopEnd) break;
        }
    }

    if (!fire) return;
    if (onUpdate_) {
        onUpdate_();
        if (run_ != run || killed_) return;
    }
    for (int i = 0; i < finishedLoops && onStepComplete_; ++i) {
        onStepComplete_();
        if (run_ != run || killed_) return;
    }
    if (complete_ && onComplete_) onComplete_();
}

void TweenBase::SeekTo(double target) {
    if (killed_) return;
    double full = FullDuration();
    target = std::clamp(target, 0.0, full);
    // Moving forward reuses AdvanceTo, which also starts the tween if needed.
    if (target >= pos_ && !complete_) {
        AdvanceTo(target, false);
        return;
    }
    pos_ = target;
    complete_ = false;
    // Nothing has been written before the start, so there is no value to put back.
    if (!started_) {
        loop_ = 0;
        return;
    }
    if (target >= full) {
        complete_ = true;
        loop_ = loops_;
        MoveInLoop(loops_ - 1, duration_, duration_, false);
        return;
    }
    if (target <= delay_ || duration_ <= 0) {
        loop_ = 0;
        MoveInLoop(0, 0, 0, false);
        return;
    }
    // With a 1 s delay and 2 s loops, a target of 6 gives loop 2 at local time 1.
    int k = static_cast<int>(std::floor((target - delay_) / duration_));
    // Rounding near the end must not select a loop past the last.
    if (loops_ > 0) k = std::min(k, loops_ - 1);
    k = std::max(0, k);
    double local = std::clamp(target - delay_ - k * duration_, 0.0, duration_);
    loop_ = k;
    MoveInLoop(k, local, local, false);
}

}  // namespace engine
