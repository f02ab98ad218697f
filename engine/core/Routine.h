#pragma once
// Routines: work that runs across frames, written as C++20 coroutines.
//
//   engine::Routine Blink(Image* img) {
//       co_await engine::WaitForSeconds{0.5f};   // scaled game time
//       co_await engine::NextFrame{};
//   }
//   component->StartRoutine(Blink(img));
//
// A routine is started on a component: its first step runs at once inside
// StartRoutine, later steps are resumed by the world's scheduler on the main thread
// inside the frame. It ends when it returns, on StopRoutine, or when its
// component/object is destroyed or its object deactivated. `co_await` on another
// Routine runs that routine nested (its first step at once) and resumes the caller
// when it finishes. An exception escaping a routine is logged and ends the routine.
// Only the scheduler resumes a routine: one that is dropped without being started,
// or resumed by hand and then waits, would never run on, so both are logged as errors.
//
// Compiler note (GCC 12): a lambda written inside a co_await operand that captures
// something with a destructor (a shared_ptr, a string) by value is destroyed twice.
// Name the lambda first, then await:
//     auto done = [op] { return op->IsDone(); };
//     co_await engine::WaitUntil{done};
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class World;
struct RoutineState;

enum class WaitKind { None, NextFrame, EndOfFrame, FixedUpdate, Scaled, Realtime, Until };

// What a suspended routine waits for. Deadlines are absolute times on the named clock
// (Scaled, Realtime); a FixedUpdate wait counts fixed steps instead.
struct WaitCondition {
    WaitKind kind = WaitKind::None;
    double deadline = 0;
    std::function<bool()> predicate;
    long long setOnFrame = 0;
    long long setOnFixedStep = 0;  // FixedUpdate: resumes after a later fixed step
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;         // owning top-level run (set on start/await)
        std::coroutine_handle<> continuation;  // the awaiting parent, when nested
        bool failed = false;
        bool started = false;  // handed to StartRoutine or awaited by a started routine

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

    // Nested await: runs the child's first step now, resumes the caller when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    std::coroutine_handle<promise_type> handle_;
};

// Base of the awaitables below: records the wait on the routine's run.
struct WaitAwaiterBase {
    void Suspend(std::coroutine_handle<Routine::promise_type> h, WaitCondition cond);
};

// Resumes on the first frame whose scaled time is at or after now + seconds.
struct WaitForSeconds : WaitAwaiterBase {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Same on the real-time clock: ignores time scale.
struct WaitForSecondsRealtime : WaitAwaiterBase {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Resumes in the routine phase of the next frame.
struct NextFrame : WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame (after rendering).
struct EndOfFrame : WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Resumes after the next fixed-time step.
struct FixedUpdate : WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Resumes on the first frame (routine phase) on which the predicate holds; checked
// at once first.
struct WaitUntil : WaitAwaiterBase {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Identifies a started routine for StopRoutine; weak: a finished routine is simply gone.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
