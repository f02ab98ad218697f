#pragma once
// Web GET requests run on the network worker pool and awaited from a routine:
//
//   auto op = engine::WebRequest::Get(url, 5000);
//   co_await op->Wait();            // or co_await engine::WaitUntil{[op] { return op->IsDone(); }}
//   if (op->error.empty()) Use(op->body);
//
// Same security, time-out and failure rules as HttpClient (statuses >= 400 fail).
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace engine {

class WebOperation : public std::enable_shared_from_this<WebOperation> {
public:
    // Thread-safe. Once true the fields below are final and safe to read.
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // An awaitable that resumes the routine on the first frame the operation is done.
    WaitUntil Wait();

    std::string url;
    std::string error;  // empty on success
    long status = 0;    // HTTP status; 0 when no reply arrived
    std::string body;   // raw reply bytes

    // Internal: publishes the outcome (worker thread).
    void Finish(std::string error, long status, std::string body);

private:
    std::atomic<bool> done_{false};
};

class WebRequest {
public:
    // Starts a GET of `url` with a whole-exchange time-out in milliseconds.
    static std::shared_ptr<WebOperation> Get(const std::string& url, int timeoutMs = 10000);
};

}  // namespace engine
