/*
 * Ties coroutine frames to the run that schedules them. A wait stores its condition and the
 * suspended frame (leaf) in the shared RoutineState, then gives up control. Nested routines share
 * the parent's state: awaiting a child moves leaf down to it, and finishing moves leaf back up. An
 * escaping exception stops the whole run.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A failed child leaves its parent suspended, since the run is already marked stopped.
    // Otherwise the returned handle is resumed directly, without deepening the call stack.
    if (!p.failed && p.continuation) {
        // The parent resumes now; make it the frame the run is in again.
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    failed = true;
    std::string what = "unknown exception";
    try {
        // The language calls this function inside a handler, so a bare throw re-raises the current
        // exception and its message can be read.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Exception("Routine ended by an exception: " + what);
    if (state) state->stopped = true;
}

namespace {
WaitCondition Waiting(WaitKind kind) {
    WaitCondition cond;
    cond.kind = kind;
    return cond;
}

// Destroys a routine frame this handle owns; a frame that never ran is a routine
// someone made and forgot to start.
void DestroyOwned(std::coroutine_handle<Routine::promise_type> h) {
    // Empty after a move or Release(), when the frame belongs to someone else.
    if (!h) return;
    if (!h.promise().started)
        Log::Error("Routine dropped without being started: pass it to StartRoutine");
    h.destroy();
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        DestroyOwned(handle_);
        // Emptying the source leaves one owner, so the frame is destroyed once.
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    DestroyOwned(handle_);
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& child = handle_.promise();
    // await_ready() has already ruled out an empty or finished child. Marking it started keeps
    // DestroyOwned from logging it as dropped, and returning its handle runs its first step at
    // once.
    child.started = true;
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

void WaitAwaiterBase::Suspend(std::coroutine_handle<Routine::promise_type> h, WaitCondition cond) {
    RoutineState* s = h.promise().state;
    if (!s) {
        // Resumed by hand rather than by StartRoutine: no scheduler will resume it.
        Log::Error("Routine waits outside StartRoutine and will never be resumed");
        return;
    }
    cond.setOnFrame = s->world ? s->world->time().frameCount : 0;
    s->leaf = h;
    s->wait = std::move(cond);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* s = h.promise().state;
    double now = (s && s->world) ? s->world->time().time : 0;
    WaitCondition cond = Waiting(WaitKind::Scaled);
    // The deadline is absolute: waiting 2.5 seconds at time 10 gives 12.5. Without a state, now is
    // 0, but Suspend then logs and discards the condition.
    cond.deadline = now + seconds;
    Suspend(h, std::move(cond));
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* s = h.promise().state;
    // Reads the real-time clock, so a time scale of 0 doesn't hold this wait back.
    double now = (s && s->world) ? s->world->time().realtimeSinceStartup : 0;
    WaitCondition cond = Waiting(WaitKind::Realtime);
    cond.deadline = now + seconds;
    Suspend(h, std::move(cond));
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    Suspend(h, Waiting(WaitKind::NextFrame));
}

void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    Suspend(h, Waiting(WaitKind::EndOfFrame));
}

void FixedUpdate::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* s = h.promise().state;
    WaitCondition cond = Waiting(WaitKind::FixedUpdate);
    cond.setOnFixedStep = (s && s->world) ? s->world->time().fixedStepCount : 0;
    Suspend(h, std::move(cond));
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    WaitCondition cond = Waiting(WaitKind::Until);
    // await_ready() tests the predicate first, so this point is reached only when one exists and
    // returned false.
    cond.predicate = predicate;
    Suspend(h, std::move(cond));
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    // The lock fails for a default handle or once the state is gone; both count as not running.
    return s && !s->finished && !s->stopped;
}

}  // namespace engine
