#include "support/net/RequestLane.h"

#include "engine/platform/Net.h"

namespace MorvikGames::Net {

void RequestLane::Post(std::shared_ptr<HTTPRequest> request) {
    {
        std::lock_guard guard(lock_);
        queue_.push_back(std::move(request));
        if (running_) return;
        running_ = true;
    }
    if (engine::Net::Post([this] { Run(); })) return;
    // No worker will ever take the queue: fail everything in it here.
    std::deque<std::shared_ptr<HTTPRequest>> refused;
    {
        std::lock_guard guard(lock_);
        refused.swap(queue_);
        running_ = false;
    }
    for (auto& r : refused) r->Fail("network is shut down");
}

size_t RequestLane::Pending() const {
    std::lock_guard guard(lock_);
    return queue_.size() + inFlight_;
}

void RequestLane::Run() {
    while (true) {
        std::shared_ptr<HTTPRequest> next;
        {
            std::lock_guard guard(lock_);
            if (queue_.empty()) {
                running_ = false;
                return;
            }
            next = std::move(queue_.front());
            queue_.pop_front();
            inFlight_ = 1;
        }
        next->Start();
        std::lock_guard guard(lock_);
        inFlight_ = 0;
    }
}

}  // namespace MorvikGames::Net
