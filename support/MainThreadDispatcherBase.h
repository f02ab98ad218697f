#pragma once
// The one way work started on another thread reaches the main thread. Enqueue may be
// called from any thread; the dispatcher's object drains the queue once per frame.
// The drain holds the queue's lock throughout: a producer on another thread waits for
// the drain to end, while an entry running in the drain may enqueue again (the lock
// is re-entrant) and that entry runs in the same drain.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace support {

template <class Self, class SingletonBase>
class MainThreadDispatcherBase : public SingletonBase {
public:
    // Queues a step that starts `routine` on the dispatcher's object.
    void Enqueue(engine::Routine routine) {
        // Built before taking the lock, so producers hold it only to append.
        auto held = std::make_shared<engine::Routine>(std::move(routine));
        engine::Ref<Self> dispatcher(static_cast<Self*>(this));
        std::function<void()> entry = [dispatcher, held] {
            if (Self* d = dispatcher.Get()) d->StartRoutine(std::move(*held));
        };
        std::lock_guard guard(Lock());
        Queue().push_back(std::move(entry));
    }

    // Queues a plain action; it runs once, inside the next drain.
    void Enqueue(std::function<void()> action) { Enqueue(ActionWrapper(std::move(action))); }

    void Update() override { Drain(); }

    void Drain() {
        std::lock_guard guard(Lock());
        while (!Queue().empty()) {
            std::function<void()> entry = std::move(Queue().front());
            Queue().pop_front();
            entry();
        }
    }

    static size_t Pending() {
        std::lock_guard guard(Lock());
        return Queue().size();
    }

private:
    static engine::Routine ActionWrapper(std::function<void()> action) {
        action();
        co_await engine::NextFrame{};
    }

    static std::deque<std::function<void()>>& Queue() {
        static std::deque<std::function<void()>> executionQueue;
        return executionQueue;
    }
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
};

}  // namespace support
