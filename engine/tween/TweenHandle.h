#pragma once
// Weak handles to tweens and sequences. A handle never keeps a tween alive; once the
// tween is killed, completed with auto-kill, or ended by its target's death, every
// method is a no-op and every query reads "inactive" (false / 0). Options return the
// handle for chaining:
//
//   DOScale(cell.transform(), 1.2f, 0.1f)
//       .SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ... });
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenBase.h"

namespace engine {

template <class Self, class T>
class BasicTweenHandle {
public:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::weak_ptr<T> tween) : tween_(std::move(tween)) {}

    // The tween while it is active, else null. Hold the shared pointer only briefly.
    std::shared_ptr<T> Lock() const {
        auto t = tween_.lock();
        return t && t->IsActive() ? t : nullptr;
    }
    // Forgets the tween (does not kill it).
    void Reset() { tween_.reset(); }

    Self& SetDelay(float seconds) {
        return Do([&](T& t) { t.SetDelay(seconds); });
    }
    Self& SetEase(Ease ease) {
        return Do([&](T& t) { t.SetEase(ease); });
    }
    Self& SetEase(const AnimationCurve& curve) {
        return Do([&](T& t) { t.SetEase(curve); });
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&](T& t) { t.SetLoops(loops, type); });
    }
    Self& SetUpdate(bool unscaled) {
        return Do([&](T& t) { t.SetUpdate(unscaled); });
    }
    Self& SetRelative(bool relative = true) {
        return Do([&](T& t) { t.SetRelative(relative); });
    }
    Self& SetTarget(const Object* target) {
        return Do([&](T& t) { t.SetTarget(target); });
    }
    Self& SetAutoKill(bool autoKill = true) {
        return Do([&](T& t) { t.SetAutoKill(autoKill); });
    }
    Self& OnStart(TweenBase::Callback fn) {
        return Do([&](T& t) { t.OnStart(std::move(fn)); });
    }
    Self& OnUpdate(TweenBase::Callback fn) {
        return Do([&](T& t) { t.OnUpdate(std::move(fn)); });
    }
    Self& OnStepComplete(TweenBase::Callback fn) {
        return Do([&](T& t) { t.OnStepComplete(std::move(fn)); });
    }
    Self& OnComplete(TweenBase::Callback fn) {
        return Do([&](T& t) { t.OnComplete(std::move(fn)); });
    }

    Self& Play() {
        return Do([](T& t) { t.Play(); });
    }
    Self& Pause() {
        return Do([](T& t) { t.Pause(); });
    }
    Self& Restart(bool includeDelay = true) {
        return Do([&](T& t) { t.Restart(includeDelay); });
    }
    // See TweenBase::Complete: no effect on endless loops.
    Self& Complete(bool withCallbacks = false) {
        return Do([&](T& t) { t.Complete(withCallbacks); });
    }
    Self& Kill(bool complete = false) {
        return Do([&](T& t) { t.Kill(complete); });
    }

    bool IsActive() const { return Lock() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const {
        return Ask([](const T& t) { return t.IsPlaying(); });
    }
    bool IsComplete() const {
        return Ask([](const T& t) { return t.IsComplete(); });
    }
    bool IsStarted() const {
        return Ask([](const T& t) { return t.IsStarted(); });
    }
    int CompletedLoops() const {
        return Ask([](const T& t) { return t.CompletedLoops(); });
    }
    float Elapsed(bool includeLoops = true) const {
        return Ask([&](const T& t) { return t.Elapsed(includeLoops); });
    }
    float Duration(bool includeLoops = true) const {
        return Ask([&](const T& t) { return t.Duration(includeLoops); });
    }

    // For routines: `co_await handle.WaitForCompletion();` resumes on the first frame
    // on which the tween is complete or no longer active (killed, target gone).
    WaitUntil WaitForCompletion() const {
        std::weak_ptr<T> weak = tween_;
        return WaitUntil([weak] {
            auto t = weak.lock();
            return !t || !t->IsActive() || t->IsComplete();
        });
    }

    bool operator==(const BasicTweenHandle& o) const {
        return !tween_.owner_before(o.tween_) && !o.tween_.owner_before(tween_);
    }

protected:
    template <class F>
    Self& Do(F&& f) {
        // The lock keeps the tween alive through its own callbacks, even if one of them
        // makes the manager drop it.
        if (auto t = Lock()) f(*t);
        return static_cast<Self&>(*this);
    }
    template <class F>
    auto Ask(F&& f) const -> decltype(f(std::declval<const T&>())) {
        if (auto t = Lock()) return f(*t);
        return {};
    }

    std::weak_ptr<T> tween_;
};

// Any tween or sequence.
class TweenHandle : public BasicTweenHandle<TweenHandle, TweenBase> {
public:
    using BasicTweenHandle::BasicTweenHandle;
};

class SequenceHandle : public BasicTweenHandle<SequenceHandle, Sequence> {
public:
    using BasicTweenHandle::BasicTweenHandle;

    operator TweenHandle() const {  // NOLINT: a sequence is a tween
        return TweenHandle(std::weak_ptr<TweenBase>(tween_.lock()));
    }

    // Adding a handle that is no longer active, or to a sequence that has started,
    // is refused with a warning (see Sequence).
    SequenceHandle& Append(const TweenHandle& t) {
        return Do([&](Sequence& s) { s.Append(t.Lock()); });
    }
    SequenceHandle& Prepend(const TweenHandle& t) {
        return Do([&](Sequence& s) { s.Prepend(t.Lock()); });
    }
    SequenceHandle& Join(const TweenHandle& t) {
        return Do([&](Sequence& s) { s.Join(t.Lock()); });
    }
    SequenceHandle& Insert(float atSeconds, const TweenHandle& t) {
        return Do([&](Sequence& s) { s.Insert(atSeconds, t.Lock()); });
    }
    SequenceHandle& AppendInterval(float seconds) {
        return Do([&](Sequence& s) { s.AppendInterval(seconds); });
    }
    SequenceHandle& PrependInterval(float seconds) {
        return Do([&](Sequence& s) { s.PrependInterval(seconds); });
    }
    SequenceHandle& AppendCallback(TweenBase::Callback fn) {
        return Do([&](Sequence& s) { s.AppendCallback(std::move(fn)); });
    }
    SequenceHandle& InsertCallback(float atSeconds, TweenBase::Callback fn) {
        return Do([&](Sequence& s) { s.InsertCallback(atSeconds, std::move(fn)); });
    }
};

}  // namespace engine
