#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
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
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Exception("Routine ended by an exception: " + what);
    if (state) state->stopped = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

void WaitAwaiterBase::Suspend(std::coroutine_handle<Routine::promise_type> h, WaitCondition cond) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    cond.setOnFrame = s->world ? s->world->time().frameCount : 0;
    s->leaf = h;
    s->wait = std::move(cond);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* s = h.promise().state;
    double now = (s && s->world) ? s->world->time().time : 0;
    Suspend(h, {WaitKind::Scaled, now + seconds, {}, 0});
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* s = h.promise().state;
    double now = (s && s->world) ? s->world->time().realtimeSinceStartup : 0;
    Suspend(h, {WaitKind::Realtime, now + seconds, {}, 0});
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    Suspend(h, {WaitKind::NextFrame, 0, {}, 0});
}

void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    Suspend(h, {WaitKind::EndOfFrame, 0, {}, 0});
}

void FixedUpdate::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* s = h.promise().state;
    double step = (s && s->world) ? static_cast<double>(s->world->time().fixedStepCount) : 0;
    Suspend(h, {WaitKind::FixedUpdate, step, {}, 0});
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    Suspend(h, {WaitKind::Until, 0, predicate, 0});
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

}  // namespace engine
