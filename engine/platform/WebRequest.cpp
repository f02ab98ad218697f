/*
 * Runs an HTTP GET on the network workers and hands its outcome to a routine: Get queues the
 * exchange, the worker publishes through Finish, and the waiting side polls IsDone.
 */
#include "engine/platform/WebRequest.h"

#include "engine/platform/HttpClient.h"
#include "engine/platform/Net.h"

namespace engine {

WaitUntil WebOperation::Wait() {
    // The captured shared_ptr keeps the operation alive while a routine waits, even if the caller
    // drops its own.
    return WaitUntil{[self = shared_from_this()] { return self->IsDone(); }};
}

void WebOperation::Finish(std::string err, long code, std::string data) {
    error = std::move(err);
    status = code;
    body = std::move(data);
    // Stored last: a reader that sees true through IsDone's acquire load also sees the three
    // fields written above.
    done_.store(true, std::memory_order_release);
}

std::shared_ptr<WebOperation> WebRequest::Get(const std::string& url, int timeoutMs) {
    auto op = std::make_shared<WebOperation>();
    op->url = url;
    bool queued = Net::Post([op, timeoutMs] {
        HttpRequestOptions options;
        options.url = op->url;
        options.timeoutMs = timeoutMs;
        HttpResult r = HttpClient::Perform(options);
        op->Finish(std::move(r.error), r.status, std::move(r.body));
    });
    if (!queued) op->Finish("network is shut down", 0, {});
    return op;
}

}  // namespace engine
