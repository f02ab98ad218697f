/*
 * Runs WebRequest against the local test servers, both awaited from a component routine and polled
 * directly. The suite shares one TestServers and temp directory, while the CA file is set around
 * each test. The waits are bounded loops of short sleeps, so a request that never finishes fails
 * an assertion instead of hanging the loop.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "TestTls.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/WebRequest.h"

namespace engine {
namespace {

class Fetcher : public Component {
public:
    std::string url;
    std::string result = "(pending)";
    int resumedOnFrame = -1;

    Routine Fetch() {
        auto op = WebRequest::Get(url, 5000);
        // The routine suspends here and later steps of the world resume it, so the frame number
        // recorded below shows how many updates ran first.
        co_await op->Wait();
        result = op->error.empty() ? op->body : "error: " + op->error;
        resumedOnFrame = frames;
    }
    void Update() override { ++frames; }
    int frames = 0;
};

class WebRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = test::MakeTempDir("web-request-test");
        servers_ = new test::TestServers(dir_);
    }
    static void TearDownTestSuite() {
        delete servers_;
        std::filesystem::remove_all(dir_);
    }
    void SetUp() override { HttpClient::SetCaFile(servers_->CaFile()); }
    void TearDown() override { HttpClient::SetCaFile(""); }

    static test::TestServers* servers_;
    static std::string dir_;
};

test::TestServers* WebRequestTest::servers_ = nullptr;
std::string WebRequestTest::dir_;

// Steps the world (bounded, in real time) until `done` holds.
template <class Pred>
bool StepUntil(World& world, Pred done) {
    // At most 1000 steps with a 5 ms sleep each, so at least five seconds before giving up; done
    // is asked once more at the end, so success on the last step counts.
    for (int i = 0; i < 1000 && !done(); ++i) {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

TEST_F(WebRequestTest, RoutineAwaitsTheReplyAcrossFrames) {
    World world;
    auto* fetcher = world.CreateGameObject("fetcher")->AddComponent<Fetcher>();
    fetcher->url = servers_->Good() + "/hello";
    fetcher->StartRoutine(fetcher->Fetch());
    EXPECT_EQ(fetcher->result, "(pending)");  // never finished inside the first step
    ASSERT_TRUE(StepUntil(world, [&] { return fetcher->result != "(pending)"; }));
    EXPECT_EQ(fetcher->result, "hello");
    EXPECT_GE(fetcher->resumedOnFrame, 1);
}

TEST_F(WebRequestTest, OperationReportsFailuresAfterDone) {
    struct Case {
        std::string url;
        long status;
        std::string error;  // empty: any non-empty text
        std::string body;
    };
    const Case cases[] = {
        {servers_->Good() + "/hello", 200, "", "hello"},
        {servers_->Good() + "/status/204", 204, "", ""},
        {servers_->Good() + "/status/500", 500, "HTTP 500", "status 500"},
        {servers_->WrongHost() + "/hello", 0, "*", ""},
        {"notaurl", 0, "*", ""},
    };
    for (const auto& c : cases) {
        auto op = WebRequest::Get(c.url, 3000);
        // 800 x 5 ms gives four seconds, longer than the request's own 3000 ms limit.
        for (int i = 0; i < 800 && !op->IsDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(op->IsDone()) << c.url;
        EXPECT_EQ(op->status, c.status) << c.url;
        // An expected error of "*" accepts any non-empty text; anything else must match exactly,
        // so the 200 and 204 cases demand no error at all.
        if (c.error == "*") {
            EXPECT_NE(op->error, "") << c.url;
        } else {
            EXPECT_EQ(op->error, c.error) << c.url;
        }
        EXPECT_EQ(op->body, c.body) << c.url;
    }
}

TEST_F(WebRequestTest, StalledGetEndsOnTime) {
    auto start = std::chrono::steady_clock::now();
    auto op = WebRequest::Get(servers_->Stall() + "/config", 500);
    // Polling may last two seconds, well past the 500 ms limit, so a late finish is caught by the
    // one-second check below rather than cut short here.
    for (int i = 0; i < 400 && !op->IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(op->IsDone());
    EXPECT_NE(op->error, "");
    EXPECT_LT(seconds, 1.0);
}

}  // namespace
}  // namespace engine
