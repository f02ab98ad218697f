#pragma once
// A loopback HTTPS game server (test CA) for the client, wheel and ranking tests. It
// answers a POST with the reply set for its route (200 "{}" when none is set) and
// records every POST. Any path under "/down" answers 500, an exchange failure, so a
// base URL of Url("/down") stands for a server that is out of service.
#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/engine/platform/TestTls.h"
#include "tests/support/net/RecordingServer.h"

namespace gamenet_test {

struct Hit {
    std::string path;
    std::string body;
    std::string gamePackage;
    std::string deviceudid;
};

class GameServerStub {
public:
    explicit GameServerStub(engine::test::TestPki& pki)
        : server_(pki.IssueServer("game-server", "IP:127.0.0.1"),
                  [this](httplib::SSLServer& s) { Routes(s); }) {}

    std::string Url(const std::string& prefix = "") const { return server_.Url() + prefix; }
    // The body answered on `path` from now on.
    void SetReply(const std::string& path, std::string body) {
        std::lock_guard guard(mu_);
        replies_[path] = std::move(body);
    }
    // Answers every non-failing POST from now on (instead of the per-route replies).
    void SetResponder(
        std::function<std::string(const std::string& path, const std::string& body)> r) {
        std::lock_guard guard(mu_);
        responder_ = std::move(r);
    }
    std::vector<Hit> Hits() const {
        std::lock_guard guard(mu_);
        return hits_;
    }
    size_t Count(const std::string& path) const {
        size_t n = 0;
        for (const auto& h : Hits()) n += h.path == path;
        return n;
    }
    // Forgets the hits, the replies and the responder.
    void Clear() {
        std::lock_guard guard(mu_);
        hits_.clear();
        replies_.clear();
        responder_ = nullptr;
    }

private:
    void Routes(httplib::SSLServer& s) {
        s.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            auto get = [&](const char* name) {
                return req.has_header(name) ? req.get_header_value(name) : std::string("-");
            };
            std::lock_guard guard(mu_);
            hits_.push_back({req.path, req.body, get("gamePackage"), get("deviceudid")});
            if (req.path.rfind("/down", 0) == 0) {
                res.status = 500;
                return;
            }
            if (responder_) {
                res.set_content(responder_(req.path, req.body), "application/json");
                return;
            }
            auto it = replies_.find(req.path);
            res.set_content(it == replies_.end() ? std::string("{}") : it->second,
                            "application/json");
        });
    }

    mutable std::mutex mu_;
    std::map<std::string, std::string> replies_;
    std::function<std::string(const std::string&, const std::string&)> responder_;
    std::vector<Hit> hits_;
    engine::test::TlsTestServer server_;
};

using net_test::StepUntil;

}  // namespace gamenet_test
