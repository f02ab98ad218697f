#pragma once
// A fixed set of worker threads draining one queue of jobs in order of posting.
// Stop() lets the queue run dry and joins every thread; jobs posted after Stop are
// refused. The destructor stops. Jobs must not throw (an escaping exception is
// logged and swallowed so one bad job cannot take a worker down).
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues `job`; false (job dropped) once Stop has begun.
    bool Post(std::function<void()> job);
    // Runs what is queued, then joins the workers. Must not be called from a worker.
    void Stop();
    std::size_t ThreadCount() const { return threads_.size(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace engine
