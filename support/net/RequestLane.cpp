/*
 * Runs queued jobs one after another on a borrowed network worker. Post appends under the lock and
 * asks for a worker only when no Run is active, and Run then loops until the queue is empty. Jobs
 * start outside the lock, so other threads can post or count meanwhile.
 */
#include "support/net/RequestLane.h"

#include "engine/platform/Net.h"

namespace MorvikGames::Net {

void RequestLane::Post(std::shared_ptr<HTTPRequest> request) {
    Post(std::move(request), {});
}

void RequestLane::Post(std::shared_ptr<HTTPRequest> request, std::function<void()> start) {
    {
        std::lock_guard guard(lock_);
        queue_.push_back({std::move(request), std::move(start)});
        if (running_) return;
        running_ = true;
    }
    if (engine::Net::Post([this] { Run(); })) return;
    // No worker will ever take the queue: fail everything in it here.
    std::deque<Job> refused;
    {
        std::lock_guard guard(lock_);
        refused.swap(queue_);
        running_ = false;
    }
    for (auto& job : refused) job.request->Fail("network is shut down");
}

size_t RequestLane::Pending() const {
    std::lock_guard guard(lock_);
    return queue_.size() + inFlight_;
}

void RequestLane::Run() {
    while (true) {
        Job next;
        {
            std::lock_guard guard(lock_);
            // Clearing running_ under the same lock that saw the queue empty leaves no gap: a
            // concurrent Post is either drained here or starts a new Run.
            if (queue_.empty()) {
                running_ = false;
                return;
            }
            next = std::move(queue_.front());
            queue_.pop_front();
            inFlight_ = 1;
        }
        if (next.start)
            next.start();
        else
            next.request->Start();
        std::lock_guard guard(lock_);
        inFlight_ = 0;
    }
}

}  // namespace MorvikGames::Net
