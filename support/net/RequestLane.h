#pragma once
// A serial lane of requests: each request starts only after the one sent before it has
// completed, so a client's requests reach its server in send order (a login ahead of
// what depends on it). Lanes are independent: one client's slow server does not hold
// another client's requests. The lane borrows one network worker while it has work.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "support/net/HTTPRequest.h"

namespace MorvikGames::Net {

class RequestLane {
public:
    // Any thread. When the network is shut down the request fails at once on the
    // calling thread.
    void Post(std::shared_ptr<HTTPRequest> request);
    // The same, with `start` run in the request's turn in place of request->Start() (a
    // caller that wraps the start, e.g. in a scope of its own); it must start `request`.
    void Post(std::shared_ptr<HTTPRequest> request, std::function<void()> start);
    // Requests queued or in flight.
    size_t Pending() const;

private:
    void Run();

    struct Job {
        std::shared_ptr<HTTPRequest> request;
        std::function<void()> start;  // empty: request->Start()
    };
    mutable std::mutex lock_;
    std::deque<Job> queue_;
    size_t inFlight_ = 0;
    bool running_ = false;
};

}  // namespace MorvikGames::Net
