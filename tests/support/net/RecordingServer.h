#pragma once
// A loopback HTTPS server (test CA) that records every POST it answers, for the link
// and report tests. Routes: /slow answers after 300 ms; /status/N answers N with no
// body; /empty answers 200 with no body; anything else answers 200 "reply:<path>".
// A hit is recorded when its answer is ready, so hits are in completion order.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/platform/TestTls.h"

namespace net_test {

struct Hit {
    std::string path;
    std::string body;
    std::string gamePackage;  // "-" when absent
    std::string deviceudid;   // "-" when absent
    std::string contentType;  // "-" when absent
};

class RecordingServer {
public:
    explicit RecordingServer(engine::test::TestPki& pki)
        : server_(pki.IssueServer("recording", "IP:127.0.0.1"),
                  [this](httplib::SSLServer& s) { Routes(s); }) {}

    std::string Url(const std::string& path) const { return server_.Url() + path; }
    std::vector<Hit> Hits() const {
        std::lock_guard guard(mu_);
        return hits_;
    }
    size_t Count() const { return Hits().size(); }

private:
    void Routes(httplib::SSLServer& s) {
        s.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (req.path.rfind("/status/", 0) == 0) {
                res.status = std::stoi(req.path.substr(8));
            } else if (req.path != "/empty") {
                res.set_content("reply:" + req.path, "text/plain");
            }
            auto get = [&](const char* name) {
                return req.has_header(name) ? req.get_header_value(name) : std::string("-");
            };
            std::lock_guard guard(mu_);
            hits_.push_back(
                {req.path, req.body, get("gamePackage"), get("deviceudid"), get("Content-Type")});
        });
    }

    mutable std::mutex mu_;
    std::vector<Hit> hits_;
    engine::test::TlsTestServer server_;
};

// Steps `world` (1/60 s per frame) until `done` holds; false when it still does not
// after ten seconds of real time (exchanges run on real sockets).
inline bool StepUntil(engine::World& world, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace net_test
