/*
 * Lets a test script the backend's replies in advance and inspect the requests afterwards. Tests
 * fill the reply tables through Queue and Standing, while the handler registered by the private
 * Routes runs on the server's side, picks a reply and logs the hit. Both sides share the three
 * containers, so access to them goes through mu_. The fixture keeps one server for a whole suite
 * and calls Reset before each test, or replies and hits would leak into the next one.
 */
#pragma once
// A loopback HTTPS red-envelope server for the tests (test CA): it records every POST
// and answers each route with the replies queued for it, oldest first; a route with
// none queued answers its standing reply, or 200 "{}".
#include <httplib.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/platform/TestTls.h"

namespace redpacket_test {

struct Hit {
    std::string route;  // after "/redpacket/"
    std::string body;   // as received, trailing zero bytes included
    std::string gamePackage;
    std::string deviceudid;
};

// An empty body is sent as a status with no content at all.
struct Reply {
    int status = 200;
    std::string body;
};

class RedPacketServer {
public:
    explicit RedPacketServer(engine::test::TestPki& pki)
        : server_(pki.IssueServer("redpacket", "IP:127.0.0.1"),
                  [this](httplib::SSLServer& s) { Routes(s); }) {}

    std::string BaseUrl() const { return server_.Url() + "/redpacket"; }

    void Queue(const std::string& route, Reply reply) {
        std::lock_guard guard(mu_);
        queued_[route].push_back(std::move(reply));
    }
    void Standing(const std::string& route, Reply reply) {
        std::lock_guard guard(mu_);
        standing_[route] = std::move(reply);
    }
    std::vector<Hit> Hits() const {
        std::lock_guard guard(mu_);
        return hits_;
    }
    // Takes no lock itself: Hits() locks mu_, which is not recursive, and returns a copy.
    std::vector<std::string> Routes() const {
        std::vector<std::string> out;
        for (const auto& h : Hits()) out.push_back(h.route);
        return out;
    }
    void Reset() {
        std::lock_guard guard(mu_);
        hits_.clear();
        queued_.clear();
        standing_.clear();
    }

private:
    void Routes(httplib::SSLServer& s) {
        s.Post(R"(/redpacket/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string route = req.matches[1];
            // An absent header is recorded as "-", which keeps it apart from one sent empty.
            auto get = [&](const char* name) {
                return req.has_header(name) ? req.get_header_value(name) : std::string("-");
            };
            Reply reply{200, "{}"};
            // Held to the end of the handler, so choosing a reply and logging the hit are one step
            // for concurrent requests.
            std::lock_guard guard(mu_);
            if (auto q = queued_.find(route); q != queued_.end() && !q->second.empty()) {
                reply = q->second.front();
                q->second.pop_front();
            } else if (auto st = standing_.find(route); st != standing_.end()) {
                reply = st->second;
            }
            res.status = reply.status;
            if (!reply.body.empty()) res.set_content(reply.body, "application/json");
            hits_.push_back({route, req.body, get("gamePackage"), get("deviceudid")});
        });
    }

    mutable std::mutex mu_;
    std::vector<Hit> hits_;
    std::map<std::string, std::deque<Reply>> queued_;
    std::map<std::string, Reply> standing_;
    // Declared last, so the mutex and tables its handler uses are built before it and destroyed
    // after it.
    engine::test::TlsTestServer server_;
};

}  // namespace redpacket_test
