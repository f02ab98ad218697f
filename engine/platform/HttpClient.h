#pragma once
// HTTP(S) exchanges over libcurl on the network worker pool (Net).
//
// Security: the server certificate and host name are always verified; there is no
// switch to turn that off. SetCaFile adds a CA bundle (PEM) to the system roots,
// for test servers and private deployments (the game's --ca-file).
//
// Outcome: `error` is empty on success. A transport failure (refused, TLS failure,
// time-out) sets `error` with status 0; a reply with status >= 400 is a failure too
// ("HTTP 500") and keeps its status and body. Statuses below 400 (200, 204, 3xx; no
// redirects are followed) are successes.
//
// Time-outs are in milliseconds and bound the whole exchange, connection included; a
// server that accepts and never answers ends as a failure after that time.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Crypto.h"

namespace engine {

struct HttpResult {
    std::string error;  // empty on success
    long status = 0;    // HTTP status; 0 when no reply was received
    std::string body;   // raw reply bytes
    bool Ok() const { return error.empty(); }
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequestOptions {
    std::string method = "GET";  // "GET", "POST", "HEAD", ... (upper case)
    std::string url;             // http or https only
    HttpHeaders headers;         // names and values must not contain CR or LF
    Bytes body;                  // sent for POST (and any method other than GET/HEAD)
    int timeoutMs = 10000;       // <= 0 means the default of 10000
    std::string proxy;           // "host:port", empty for none
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;

    static constexpr long kMaxBodyBytes = 32L * 1024 * 1024;

    // POSTs `body` with `headers` on a worker thread; `callback` (may be empty) runs
    // once on that worker thread with the outcome. No Content-Type is sent unless given.
    static void Post(const std::string& url, const HttpHeaders& headers, Bytes body, int timeoutMs,
                     Callback callback);
    // Any method; same threading as Post.
    static void Send(HttpRequestOptions options, Callback callback);
    // Runs one exchange on the calling thread (workers, tools). Net::Init must have run.
    static HttpResult Perform(const HttpRequestOptions& options);

    // Extra CA bundle (PEM file) trusted besides the system roots; empty clears it.
    static void SetCaFile(std::string path);
    static std::string CaFile();
};

}  // namespace engine
