/*
 * Checks the request link against real local TLS servers: what goes over the wire, which outcomes
 * queue a reply or run the error callbacks, and in what order requests leave. SendMessage starts
 * an exchange, stepping the world lets its outcome take effect on the main thread, and
 * GetBufferedMessage then takes replies off a queue. The servers live for the whole suite, while
 * the world and the NetworkManager state are set up anew for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "engine/platform/Net.h"
#include "engine/platform/Settings.h"
#include "support/net/RequestLink.h"
#include "support/net/morvik/NetworkManager.h"
#include "tests/LogCapture.h"
#include "tests/engine/platform/TestTls.h"
#include "tests/support/net/RecordingServer.h"

namespace {

using engine::Bytes;
using morvik::NetworkManager;
using net_test::StepUntil;

class RequestLinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Net::Init();
        dir_ = engine::test::MakeTempDir("request-link-test");
        pki_ = new engine::test::TestPki(dir_);
        // Needs the PKI first, since the recorder's certificate is issued by it.
        recorder_ = new net_test::RecordingServer(*pki_);
        // A PKI of their own: they write their CA into their directory.
        std::filesystem::create_directories(dir_ + "/others");
        others_ = new engine::test::TestServers(dir_ + "/others");
    }
    static void TearDownTestSuite() {
        // Reports may still be in flight; they must end before the servers and the
        // process's statics go.
        engine::Net::Shutdown();
        // Taken down in reverse order of creation, with the directory last because the certificate
        // files live in it.
        delete others_;
        delete recorder_;
        delete pki_;
        std::filesystem::remove_all(dir_);
    }

    void SetUp() override {
        // Makes the client accept the recorder's certificate, which this suite's own CA issued.
        engine::HttpClient::SetCaFile(pki_->CaFile());
        engine::Settings::DeleteAll();
        morvik::MainThreadDispatcher::ResetForNewWorld();
        // The world is made current before NetworkManager::Init, after the dispatcher's leftover
        // state has been cleared.
        world_ = std::make_unique<engine::World>();
        engine::World::SetCurrent(world_.get());
        NetworkManager::errorHandlerAction.clear();
        NetworkManager::gamePackageSource = nullptr;
        NetworkManager::Init();
        // The recorder is shared by the suite, so the hits so far are counted here and skipped by
        // NewHits.
        base_ = recorder_->Hits().size();
    }
    void TearDown() override {
        // Steps until no exchange is pending, while there is still a world to step; destroying it
        // first would leave outcomes with nowhere to go.
        StepUntil(*world_, [] { return NetworkManager::PendingRequests() == 0; });
        world_.reset();
        engine::World::SetCurrent(nullptr);
        morvik::MainThreadDispatcher::ResetForNewWorld();
        engine::HttpClient::SetCaFile("");
    }

    // Hits since SetUp. They are in completion order, which equals send order just as long as
    // requests go out one at a time.
    std::vector<net_test::Hit> NewHits() const {
        auto all = recorder_->Hits();
        return {all.begin() + static_cast<long>(base_), all.end()};
    }
    static Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

    static std::string dir_;
    static engine::test::TestPki* pki_;
    static net_test::RecordingServer* recorder_;
    static engine::test::TestServers* others_;
    std::unique_ptr<engine::World> world_;
    size_t base_ = 0;
};

std::string RequestLinkTest::dir_;
engine::test::TestPki* RequestLinkTest::pki_ = nullptr;
net_test::RecordingServer* RequestLinkTest::recorder_ = nullptr;
engine::test::TestServers* RequestLinkTest::others_ = nullptr;

TEST_F(RequestLinkTest, PostsPayloadAndFourZeroBytesWithTheTwoHeadersAndQueuesTheReply) {
    testsupport::LogCapture log;
    // The value from this source must turn up in the gamePackage header of both requests.
    NetworkManager::gamePackageSource = [] { return std::string("cn.reported.pkg"); };
    NetworkManager::SendMessage(recorder_->Url("/redpacket/login/v2"), "GCLogin",
                                Text(R"({"device":"android"})"), 5000);
    NetworkManager::SendMessage(recorder_->Url("/cash/v2"), "GCCash", {}, 5000);
    ASSERT_TRUE(StepUntil(*world_, [] { return NetworkManager::messsageBuffer()->Count() == 2; }));

    auto hits = NewHits();
    ASSERT_EQ(hits.size(), 2u);
    // Four zero bytes follow the payload: 20 bytes of JSON make a 24-byte body, and the empty
    // payload of the second request still sends four.
    EXPECT_EQ(hits[0].body, std::string(R"({"device":"android"})") + std::string(4, '\0'));
    EXPECT_EQ(hits[1].body, std::string(4, '\0'));
    for (const auto& h : hits) {
        EXPECT_EQ(h.gamePackage, "cn.reported.pkg");
        EXPECT_EQ(h.deviceudid, NetworkManager::GetUDID());
        // "-" is the recorder's mark for an absent header, so no Content-Type may be sent at all.
        EXPECT_EQ(h.contentType, "-");
    }
    auto first = NetworkManager::GetBufferedMessage();
    auto second = NetworkManager::GetBufferedMessage();
    ASSERT_TRUE(first && second);
    // The type comes from the SendMessage call: the reply's body holds only "reply:" and the path,
    // so the link has to carry the type along.
    EXPECT_EQ(first->Type, "GCLogin");
    EXPECT_EQ(engine::Crypto::ToString(first->Payload), "reply:/redpacket/login/v2");
    EXPECT_EQ(second->Type, "GCCash");
    EXPECT_FALSE(NetworkManager::GetBufferedMessage()) << "an empty queue gives nothing";
    EXPECT_EQ(log.CountOf("Send====GCLogin"), 1);
    EXPECT_EQ(log.CountOf("Send====GCCash"), 1);
}

TEST_F(RequestLinkTest, OnlyAStatus200WithABodyIsQueuedAndOnlyFailuresRunTheErrorCallbacks) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    struct Case {
        const char* name;
        std::string url;
        bool fails;
    };
    // 204 and an empty 200 are neither reply nor failure: nothing is queued and no callback runs.
    // The last case has no scheme or host, and its refusal is logged by message type.
    const std::vector<Case> cases = {
        {"204", recorder_->Url("/status/204"), false},
        {"200 without body", recorder_->Url("/empty"), false},
        {"500", recorder_->Url("/status/500"), true},
        {"404", recorder_->Url("/status/404"), true},
        {"time-out", others_->Stall() + "/x", true},
        {"self-signed", others_->SelfSigned() + "/echo", true},
        {"wrong host", others_->WrongHost() + "/echo", true},
        {"no server address", "/login/v2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> order;
        // The callbacks hold `order` by reference, so they must have run before this pass of the
        // loop ends.
        NetworkManager::errorHandlerAction = {[&] { order.push_back("first"); },
                                              [&] { order.push_back("second"); }};
        // Only the stalled server is meant to time out; the others get time enough for a
        // loaded machine.
        const bool stalls = c.url.rfind(others_->Stall(), 0) == 0;
        // The stalled server gets 400 ms, so that case ends in a time-out quickly.
        NetworkManager::SendMessage(c.url, "GCCase", Text("{}"), stalls ? 400 : 10000);
        ASSERT_TRUE(StepUntil(*world_, [] { return NetworkManager::PendingRequests() == 0; }));
        // The outcome's main-thread step runs in the next drain.
        world_->Step(1.0f / 60);
        world_->Step(1.0f / 60);
        EXPECT_FALSE(NetworkManager::HasBufferedMessage());
        const std::vector<std::string> expected =
            c.fails ? std::vector<std::string>{"first", "second"} : std::vector<std::string>{};
        // Compares the whole list, so a callback that ran twice, was left out or came in the wrong
        // order would show.
        EXPECT_EQ(order, expected);
    }
    EXPECT_TRUE(log.HasError("no server address for GCCase"));
}

TEST_F(RequestLinkTest, OneClientsRequestsGoOutOneAtATimeInSendOrder) {
    // The slow request is sent first; with parallel exchanges the fast one would land
    // before it.
    NetworkManager::SendMessage(recorder_->Url("/slow"), "GCSlow", Text("{}"), 5000);
    // Sent while /slow is still waiting out its 300 ms on the server, so it has to wait for that
    // answer.
    NetworkManager::SendMessage(recorder_->Url("/fast"), "GCFast", Text("{}"), 5000);
    ASSERT_TRUE(StepUntil(*world_, [] { return NetworkManager::messsageBuffer()->Count() == 2; }));
    auto hits = NewHits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].path, "/slow");
    EXPECT_EQ(hits[1].path, "/fast");
    // Replies are queued in the same order as the requests, not just recorded that way by the
    // server.
    EXPECT_EQ(NetworkManager::GetBufferedMessage()->Type, "GCSlow");
}

TEST_F(RequestLinkTest, InitAgainDropsRepliesStillQueued) {
    NetworkManager::SendMessage(recorder_->Url("/a"), "GCA", Text("{}"), 5000);
    // Waits until a reply is really in the queue; otherwise the second Init would have nothing to
    // drop and the checks would prove nothing.
    ASSERT_TRUE(StepUntil(*world_, [] { return NetworkManager::HasBufferedMessage(); }));
    NetworkManager::Init();
    EXPECT_FALSE(NetworkManager::HasBufferedMessage());
    EXPECT_FALSE(NetworkManager::GetBufferedMessage());
}

TEST(RequestLinkUrlTest, OnlyAbsoluteHttpUrlsWithAHostAreSent) {
    EXPECT_TRUE(MorvikGames::Net::IsAbsoluteHttpUrl("https://127.0.0.1:8443/redpacket/login/v2"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(MorvikGames::Net::IsAbsoluteHttpUrl("HTTP://host/x"));
    for (const char* url : {"", "/rank", "rank", "https://", "https:///rank", "ftp://host/x"})
        EXPECT_FALSE(MorvikGames::Net::IsAbsoluteHttpUrl(url)) << url;
}

}  // namespace
