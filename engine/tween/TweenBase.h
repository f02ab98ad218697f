#pragma once
// What every animation the tween manager runs has in common: a delay, a duration per
// loop, a loop count and type, easing, the clock it follows, an optional target
// whose death ends it, callbacks, and play state. `Tween` (one driven value) and
// `Sequence` (a timeline of tweens and callbacks) derive from it.
//
// Time model. A run is `delay` seconds of waiting followed by `loops` loops of
// `duration` seconds each (loops = -1: forever). The start values are read when the
// delay has passed (the first step that reaches it). Going forward, callbacks fire
// in this order within one step: OnStart (first start only), then the values are
// applied, OnUpdate, OnStepComplete (once per loop finished in the step), OnComplete.
// Moving backward (a sequence rewinding a loop or playing a yoyo loop back, Restart)
// only applies values; no callback fires.
//
// Ownership: the manager (`Tweens`) owns top-level tweens, a sequence owns the tweens
// put into it. Code outside holds `TweenHandle`s (weak). All on the main thread.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Sequence;
class Tweens;

enum class LoopType {
    Restart,     // every loop runs start -> end
    Yoyo,        // odd loops run end -> start (the ease mirrored in time)
    Incremental  // every loop continues from where the previous ended (tweens only)
};

class TweenBase : public std::enable_shared_from_this<TweenBase> {
public:
    using Callback = std::function<void()>;

    virtual ~TweenBase();
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    // --- options (set before the tween starts; delay and loops before it is put into a
    // sequence, whose layout is fixed when the tween is added) ---
    void SetDelay(float seconds);
    void SetEase(Ease ease);
    void SetEase(AnimationCurve curve);
    // loops: 1 = play once, -1 = forever, 0 is read as 1.
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: follows unscaled time (ignores timeScale and keeps running while the game is
    // paused with timeScale 0). Ignored for tweens inside a sequence.
    void SetUpdate(bool unscaled);
    // The end value is an offset from the start value read when the tween starts.
    void SetRelative(bool relative = true);
    // Binds the tween to an object's life: once the object is deleted the tween ends
    // quietly (no callback fires) and reads as inactive. Null clears the binding.
    void SetTarget(const Object* target);
    // true (default): the tween is removed when it completes. false: it stays, complete,
    // until killed, so it can be restarted.
    void SetAutoKill(bool autoKill);

    void OnStart(Callback fn) { onStart_ = std::move(fn); }
    void OnUpdate(Callback fn) { onUpdate_ = std::move(fn); }
    void OnStepComplete(Callback fn) { onStepComplete_ = std::move(fn); }
    void OnComplete(Callback fn) { onComplete_ = std::move(fn); }

    // --- controls (no-ops on a killed tween and on tweens inside a sequence, which the
    // sequence controls; Kill works on those too and removes them from the timeline) ---
    void Play();
    void Pause();
    // Back to the start (values set to the start values read at the first start) and
    // playing. includeDelay: wait the delay again.
    void Restart(bool includeDelay = true);
    // Jumps to the end of the last loop (yoyo with an even count: the start value) and
    // fires OnComplete once; OnStart first if it never fired. withCallbacks also fires
    // the callbacks passed on the way (nested tweens', sequence callbacks, OnUpdate,
    // OnStepComplete). Does nothing when already complete or when loops are infinite:
    // an endless tween has no end to jump to (Kill it instead).
    void Complete(bool withCallbacks = false);
    // Ends the tween now; with complete = true it is completed first (OnComplete fires).
    void Kill(bool complete = false);

    // Advances by `dt` seconds and returns the part of dt not used because the tween
    // completed within it (0 while it still runs). Ignores the paused flag: the manager
    // does not step paused tweens.
    double Step(double dt);
    // Sets the values for linear progress t in [0, 1] of the current loop (ease and yoyo
    // direction applied). Reads the start values first if the tween never started.
    virtual void Apply(float t) = 0;

    // --- state ---
    // Not killed, not ended by its target's death.
    bool IsActive() const;
    // Active, started or waiting its delay, not paused, not complete.
    bool IsPlaying() const;
    bool IsComplete() const { return complete_; }
    bool IsPaused() const { return paused_; }
    // The delay has passed and the start values were read.
    bool IsStarted() const { return started_; }
    bool InSequence() const { return parent_ != nullptr; }
    bool unscaled() const { return unscaled_; }
    bool autoKill() const { return autoKill_; }
    float delay() const { return static_cast<float>(delay_); }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    int CompletedLoops() const { return loop_; }
    // Seconds of one loop, or of all loops (infinity for endless ones); never the delay.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended: over all loops, or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // Whether this tween is bound to `target` (false once the target is gone).
    bool HasTarget(const Object* target) const;

protected:
    explicit TweenBase(double duration);

    // The delay has just passed: read start values.
    virtual void Begin() = 0;
    // Moves the inside of loop `loop` from `from` to `to` (seconds within the loop,
    // 0..duration). `fire` lets forward moves fire nested callbacks.
    virtual void MoveInLoop(int loop, double from, double to, bool fire) = 0;
    virtual void OnKilled() {}
    // For Kill(target) etc.: visits tweens nested inside this one.
    virtual void ForEachNested(const std::function<void(TweenBase&)>& /*fn*/) {}

    // Ease (or curve) applied to linear progress t.
    float EasedProgress(float t) const;
    bool IsLinearEase() const { return !curve_ && ease_ == Ease::Linear; }
    bool Backward(int loop) const { return loopType_ == LoopType::Yoyo && loop % 2 == 1; }
    void SetDurationInternal(double duration) { duration_ = duration; }
    double duration() const { return duration_; }
    bool relative() const { return relative_; }
    int CurrentLoopIndex() const;

    // Moves forward to whole-run time `target` (clamped to the end). fire = false moves
    // silently but still reads start values and marks completion.
    void AdvanceTo(double target, bool fire);
    // Jumps to whole-run time `target` in either direction without callbacks.
    void SeekTo(double target);
    // delay + duration * loops (infinity for endless loops).
    double FullDuration() const;
    double position() const { return pos_; }

private:
    friend class Sequence;
    friend class Tweens;
    void MarkKilled();
    void AutoKillIfDone();
    bool TargetGone() const;
    // Moves this tween and the tweens nested in it to `owner`'s target index (a tween
    // made on one manager put into a sequence held by another).
    void SetOwner(Tweens* owner);

    double duration_ = 0;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Linear;
    std::shared_ptr<const AnimationCurve> curve_;
    bool unscaled_ = false;
    bool relative_ = false;
    bool autoKill_ = true;
    bool paused_ = false;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;

    bool hasTarget_ = false;
    const void* targetId_ = nullptr;
    std::weak_ptr<void> targetLife_;

    double pos_ = 0;  // whole-run time including the delay
    int loop_ = 0;    // loops finished
    // Bumped by every control that moves the tween from outside (Restart, Complete,
    // Kill), so a step interrupted by such a call from its own callback stops.
    unsigned run_ = 0;

    Callback onStart_, onUpdate_, onStepComplete_, onComplete_;
    Sequence* parent_ = nullptr;

    // The manager holding this tween (or the sequence it is in), which indexes it by
    // target while it is alive and bound; serial_ orders its top-level tweens.
    Tweens* owner_ = nullptr;
    std::uint64_t serial_ = 0;
    bool indexed_ = false;
};

}  // namespace engine
