#pragma once
// One HTTP exchange, shared by the report senders and both server clients. Built on
// the main thread, started on a network worker (Start), and completed with exactly one
// call of `callback` on that worker thread; callers that need the main thread hand the
// outcome on themselves.
//
// Outcomes: status 200 gives the status and the whole body; another status below 400
// gives that status and no body; any failure (no connection, time-out, refused
// certificate, status 400 or above, a URL that is not absolute http or https) gives
// ERR_EXCEPTION with the error's message, and runs `onFailure` first.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/Crypto.h"
#include "support/net/HTTPResponse.h"

namespace MorvikGames::Net {

class HTTPRequest {
public:
    static constexpr int ERR_EXCEPTION = -1;
    using Callback = std::function<void(const HTTPResponse&)>;

    // `method` is upper-cased; `timeout` bounds the whole exchange (milliseconds).
    HTTPRequest(std::string url, std::string method, int timeout, Callback callback);

    // Sets one extra header; a later value for the same name replaces the earlier one.
    void AddHeader(const std::string& key, const std::string& value);

    // Performs the exchange on the calling (worker) thread and calls back.
    void Start();
    // Completes the request as a failure without any traffic (the network is shut down,
    // or there is no server address).
    void Fail(const std::string& error);

    // Queues Start on a network worker; when the network is shut down, fails at once on
    // the calling thread.
    static void StartOnWorker(std::shared_ptr<HTTPRequest> request);

    std::string url;
    int timeout = 0;
    Callback callback;  // may be empty
    std::string method;
    std::string contentType;                     // none when empty
    std::pair<std::string, int> proxy{"", 0};    // none when the host is empty
    int range = -1;                              // Range start byte; -1 for none
    engine::Bytes postBytes;                     // body of a POST
    std::map<std::string, std::string> headers;  // extra headers
    // The server clients' extra failure step: hands their error handler to the main
    // thread. Runs on the worker, before `callback`.
    std::function<void()> onFailure;

private:
    void CallBack(int code, const std::string& text);
    void Deliver(HTTPResponse response);
};

}  // namespace MorvikGames::Net
