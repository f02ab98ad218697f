/*
 * Runs posted jobs on a fixed set of threads that share one mutex-guarded queue. Post adds a job
 * and wakes one worker; Stop raises a flag, after which the workers empty the queue and exit. Jobs
 * start in posting order but, with several workers, can finish in another.
 */
#include "engine/platform/WorkerPool.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

WorkerPool::WorkerPool(std::size_t threads) {
    if (threads == 0) threads = 1;
    threads_.reserve(threads);
    // Started in the body, once the members are initialised, because Run uses the mutex and queue
    // at once.
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    Stop();
}

bool WorkerPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void WorkerPool::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so a worker cannot check the flag, miss the change and then sleep
        // through the notify.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) {
        // Threads already joined are skipped, so the destructor can follow an explicit Stop.
        if (t.joinable()) t.join();
    }
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping and drained
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // An exception leaving a thread function would terminate the process.
        try {
            job();
        } catch (const std::exception& e) {
            Log::Exception(std::string("WorkerPool: job failed: ") + e.what());
        } catch (...) {
            Log::Exception("WorkerPool: job failed with an unknown exception");
        }
    }
}

}  // namespace engine
