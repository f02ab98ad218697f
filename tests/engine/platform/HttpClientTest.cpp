/*
 * Drives HttpClient against test servers that behave well, show bad certificates or stay silent.
 * Post delivers its result to a callback, which PostAndWait turns into a bounded blocking call
 * through a promise; Perform returns the result directly. Network and servers are started once for
 * the suite, while the CA file is a shared setting put in place for each test. Failures without a
 * reply show status 0 and an error, whereas HTTP errors keep their status and body. The shutdown
 * test has to start the network again, because the other tests share it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "TestTls.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Net.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// What the callback saw: the result, the thread it ran on and the seconds since just before Post.
struct Outcome {
    HttpResult result;
    std::thread::id thread;
    double seconds = 0;
};

// Posts and waits (bounded) for the callback.
Outcome PostAndWait(const std::string& url, const HttpHeaders& headers, Bytes body, int timeoutMs) {
    // Shared with the callback, which may still run after the wait below has given up and this
    // function has returned.
    auto promise = std::make_shared<std::promise<Outcome>>();
    auto future = promise->get_future();
    auto start = Clock::now();
    HttpClient::Post(url, headers, std::move(body), timeoutMs,
                     [promise, start](const HttpResult& r) {
                         promise->set_value(
                             Outcome{r, std::this_thread::get_id(),
                                     std::chrono::duration<double>(Clock::now() - start).count()});
                     });
    // Allows five seconds beyond the request's own limit, so that a missing callback trips it and
    // not a merely slow one.
    if (future.wait_for(std::chrono::milliseconds(timeoutMs) + std::chrono::seconds(5)) !=
        std::future_status::ready) {
        ADD_FAILURE() << "no callback for " << url;
        return {};
    }
    return future.get();
}

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Net::Init();
        dir_ = test::MakeTempDir("http-client-test");
        servers_ = new test::TestServers(dir_);
    }
    // The servers were given this folder, so they are stopped before it is removed.
    static void TearDownTestSuite() {
        delete servers_;
        servers_ = nullptr;
        std::filesystem::remove_all(dir_);
    }
    // The good server is trusted only through this CA; the certificate test shows it refused
    // without it.
    void SetUp() override { HttpClient::SetCaFile(servers_->CaFile()); }
    void TearDown() override { HttpClient::SetCaFile(""); }

    // Static because the suite set-up runs before any fixture object exists; the suite tear-down
    // owns the deletion.
    static test::TestServers* servers_;
    static std::string dir_;
};

test::TestServers* HttpClientTest::servers_ = nullptr;
std::string HttpClientTest::dir_;

TEST_F(HttpClientTest, PostsBytesAndHeadersToTrustedServerOnWorkerThread) {
    // The zero, the 0xff and the newline show that the body travels by length, not as text.
    Bytes body = {'a', 0, 'b', 0xff, '\n', 'c'};
    Outcome echo = PostAndWait(servers_->Good() + "/echo", {}, body, 5000);
    EXPECT_EQ(echo.result.error, "");
    EXPECT_EQ(echo.result.status, 200);
    EXPECT_EQ(echo.result.body, std::string(body.begin(), body.end()));
    EXPECT_NE(echo.thread, std::this_thread::get_id());

    // No Content-Type or Expect unless asked for; given headers arrive as given.
    Outcome plain =
        PostAndWait(servers_->Good() + "/headers", {{"X-Test", "v1"}}, Bytes(5000, 'x'), 5000);
    // The server answers with a summary in which a dash marks an absent header. Some HTTP clients
    // add Expect to larger bodies by themselves, hence the 5000 bytes.
    EXPECT_EQ(plain.result.body, "ct=-;x=v1;expect=-");
    Outcome typed = PostAndWait(servers_->Good() + "/headers",
                                {{"Content-Type", "application/json"}, {"X-Test", "v2"}},
                                Crypto::ToBytes("{}"), 5000);
    EXPECT_EQ(typed.result.body, "ct=application/json;x=v2;expect=-");
}

TEST_F(HttpClientTest, UntrustedOrMismatchedCertificatesFail) {
    struct Case {
        const char* name;
        std::string url;
        bool withCa;
    };
    // The first two cases have the CA loaded, so the certificate itself must cause the failure;
    // the third reaches the good server without it.
    const Case cases[] = {
        {"self-signed", servers_->SelfSigned() + "/echo", true},
        {"wrong host", servers_->WrongHost() + "/echo", true},
        {"CA not added", servers_->Good() + "/echo", false},
    };
    for (const auto& c : cases) {
        HttpClient::SetCaFile(c.withCa ? servers_->CaFile() : "");
        Outcome o = PostAndWait(c.url, {}, Crypto::ToBytes("secret"), 5000);
        EXPECT_NE(o.result.error, "") << c.name;
        EXPECT_EQ(o.result.status, 0) << c.name;
        EXPECT_EQ(o.result.body, "") << c.name;
    }
    // An unreadable CA file fails the request instead of being passed over.
    HttpClient::SetCaFile(dir_ + "/missing.pem");
    EXPECT_EQ(PostAndWait(servers_->Good() + "/echo", {}, {}, 5000).result.error,
              "cannot load CA file " + dir_ + "/missing.pem");
}

TEST_F(HttpClientTest, StatusesFromFourHundredUpAreFailures) {
    struct Case {
        int status;
        bool ok;
    };
    // The line is drawn at 400: a 302 is handed back as the final status and counts as success.
    for (const Case c : {Case{200, true}, Case{204, true}, Case{302, true}, Case{400, false},
                         Case{404, false}, Case{500, false}, Case{503, false}}) {
        HttpRequestOptions options;
        options.url = servers_->Good() + "/status/" + std::to_string(c.status);
        HttpResult r = HttpClient::Perform(options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.Ok(), c.ok) << c.status << " " << r.error;
        if (!c.ok) {
            EXPECT_EQ(r.error, "HTTP " + std::to_string(c.status));
            EXPECT_EQ(r.body, "status " + std::to_string(c.status));  // body kept for the caller
        }
    }
}

TEST_F(HttpClientTest, SilentServerTimesOutWithinItsTime) {
    // Two limits show that the given time is used and not a fixed one. For 300 ms the callback
    // must come between 0.25 and 0.8 seconds.
    for (int timeoutMs : {300, 1000}) {
        Outcome o = PostAndWait(servers_->Stall() + "/echo", {}, Crypto::ToBytes("x"), timeoutMs);
        EXPECT_NE(o.result.error, "");
        EXPECT_EQ(o.result.status, 0);
        EXPECT_GE(o.seconds, timeoutMs / 1000.0 - 0.05);
        EXPECT_LT(o.seconds, timeoutMs / 1000.0 + 0.5);
    }
}

TEST_F(HttpClientTest, RefusesUnsafeInputWithoutSending) {
    struct Case {
        std::string url;
        HttpHeaders headers;
    };
    // A line break in a value would start a further header, and a colon or an empty name would
    // garble the line. The last two rows use schemes other than HTTP.
    const Case cases[] = {
        {servers_->Good() + "/echo", {{"X-Test", "a\r\nX-Injected: 1"}}},
        {servers_->Good() + "/echo", {{"Bad:Name", "v"}}},
        {servers_->Good() + "/echo", {{"", "v"}}},
        {"file:///etc/passwd", {}},
        {"ftp://127.0.0.1/x", {}},
    };
    for (const auto& c : cases) {
        Outcome o = PostAndWait(c.url, c.headers, {}, 2000);
        EXPECT_NE(o.result.error, "") << c.url;
        EXPECT_EQ(o.result.status, 0) << c.url;
    }
}

TEST_F(HttpClientTest, ManyConcurrentPostsEachGetTheirOwnReply) {
    constexpr int kCount = 24;
    std::vector<std::future<HttpResult>> futures;
    for (int i = 0; i < kCount; ++i) {
        // Each request has a promise of its own, kept alive by the copy in its callback.
        auto promise = std::make_shared<std::promise<HttpResult>>();
        futures.push_back(promise->get_future());
        HttpClient::Post(servers_->Good() + "/echo", {}, Crypto::ToBytes(std::to_string(i)), 5000,
                         [promise](const HttpResult& r) { promise->set_value(r); });
    }
    // Waiting begins only after all 24 are posted, so they can overlap; reply i must carry number
    // i in whatever order they finish.
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(futures[i].wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(futures[i].get().body, std::to_string(i));
    }
}

TEST_F(HttpClientTest, ShutdownCancelsExchangesInFlightAndLaterOnesFailAtOnce) {
    auto promise = std::make_shared<std::promise<HttpResult>>();
    auto future = promise->get_future();
    // The limit of 30 seconds is far beyond the test's patience, so only the shutdown can end this
    // exchange in time.
    HttpClient::Post(servers_->Stall() + "/echo", {}, {}, 30000,
                     [promise](const HttpResult& r) { promise->set_value(r); });
    // Gives the request time to get under way, so that the shutdown meets a running exchange.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto start = Clock::now();
    Net::Shutdown();
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0);
    ASSERT_EQ(future.wait_for(std::chrono::seconds(1)), std::future_status::ready);
    EXPECT_EQ(future.get().error, "cancelled");

    bool called = false;
    // Once the network is down the callback must run before Post returns. That is why it may
    // capture a local by reference and the flag is checked without waiting.
    HttpClient::Post(servers_->Good() + "/echo", {}, {}, 1000, [&](const HttpResult& r) {
        called = true;
        EXPECT_EQ(r.error, "network is shut down");
    });
    EXPECT_TRUE(called);

    // Also shows that the network can be started again after a shutdown.
    Net::Init();
    EXPECT_EQ(
        PostAndWait(servers_->Good() + "/echo", {}, Crypto::ToBytes("back"), 5000).result.body,
        "back");
}

}  // namespace
}  // namespace engine
