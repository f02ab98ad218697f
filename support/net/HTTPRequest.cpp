/*
 * Turns a request's fields into engine options, performs the exchange and reports one outcome.
 * Start chooses between a body reply through Deliver and a status or error through CallBack, which
 * also ends in Deliver, so each path reaches the callback once. The fields must be set before the
 * request is started, since the worker reads them without a lock.
 */
#include "support/net/HTTPRequest.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Net.h"

namespace MorvikGames::Net {

HTTPRequest::HTTPRequest(std::string url_, std::string method_, int timeout_, Callback callback_)
    : url(std::move(url_)),
      timeout(timeout_),
      callback(std::move(callback_)),
      method(std::move(method_)) {
    // Start compares with upper-case "POST" and "HEAD", so "post" has to become "POST" here. The
    // unsigned char parameter keeps toupper defined for bytes above 127.
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

void HTTPRequest::AddHeader(const std::string& key, const std::string& value) {
    headers[key] = value;
}

void HTTPRequest::Start() {
    engine::HttpRequestOptions options;
    options.method = method;
    options.url = url;
    // A time-out of 0 would mean the client's default, not "no time at all".
    options.timeoutMs = std::max(timeout, 1);
    for (const auto& [name, value] : headers) options.headers.emplace_back(name, value);
    if (!proxy.first.empty()) options.proxy = proxy.first + ":" + std::to_string(proxy.second);
    if (!contentType.empty()) options.headers.emplace_back("Content-Type", contentType);
    // A start of 0 is still sent, as "bytes=0-"; 500 gives "bytes=500-".
    if (range != -1) options.headers.emplace_back("Range", "bytes=" + std::to_string(range) + "-");
    if (method == "POST") options.body = postBytes;

    const engine::HttpResult result = engine::HttpClient::Perform(options);
    if (!result.Ok()) {
        CallBack(ERR_EXCEPTION, result.error);
        return;
    }
    if (result.status == 200 && method != "HEAD") {
        HTTPResponse response;
        response.statusCode = 200;
        response.responseBytes = engine::Crypto::ToBytes(result.body);
        response.hasBody = true;
        Deliver(std::move(response));
        return;
    }
    // The engine client reports no reply headers, so a HEAD reply carries no length.
    CallBack(static_cast<int>(result.status), "");
}

void HTTPRequest::Fail(const std::string& error) {
    CallBack(ERR_EXCEPTION, error);
}

void HTTPRequest::StartOnWorker(std::shared_ptr<HTTPRequest> request) {
    // The lambda's shared_ptr keeps the request alive while the worker needs it. If Post refuses,
    // Fail runs the callback before this method returns.
    if (!engine::Net::Post([request] { request->Start(); })) request->Fail("network is shut down");
}

void HTTPRequest::CallBack(int code, const std::string& text) {
    // Only ERR_EXCEPTION runs onFailure; a 204, say, goes straight to the callback. Catching here
    // lets the callback still run after the handler throws a std::exception.
    if (code == ERR_EXCEPTION && onFailure) {
        try {
            onFailure();
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("HTTPRequest failure handler threw: ") + e.what());
        }
    }
    engine::Log::Info("Handle Http Callback, code:" + std::to_string(code) + " content:" + text);
    HTTPResponse response;
    response.statusCode = code;
    response.error = text;
    Deliver(std::move(response));
}

void HTTPRequest::Deliver(HTTPResponse response) {
    if (!callback) return;
    try {
        // The response lives only for this call, so a receiver must copy what it wants to keep.
        callback(response);
    } catch (const std::exception& e) {
        engine::Log::Exception("HTTPRequest callback for " + url + " threw: " + e.what());
    } catch (...) {
        engine::Log::Exception("HTTPRequest callback for " + url + " threw");
    }
}

}  // namespace MorvikGames::Net
