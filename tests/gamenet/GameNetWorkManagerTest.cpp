/*
 * Checks the whole way of a request: a record is posted to a route made from its name, and its
 * reply is parsed and given to the handler for its kind, or its failure is told to the unanswered
 * listeners. Each request should end in exactly one of these two outcomes, which Record writes
 * down as text. The tests script the local server's replies, send, and step the world until the
 * expected outcomes are in. The rest covers base URL rotation, an empty server list and a second
 * front in the same world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "gamenet/CGData.h"
#include "gamenet/GCData.h"
#include "support/InstallationId.h"
#include "tests/LogCapture.h"
#include "tests/gamenet/GameNetFixture.h"

namespace {

using GameNet::CGData_Rank;
using GameNet::CGData_Turntable_Trigger_v2;
using GameNet::GameNetWorkManager;
using GameNet::GCData;
using GameNet::GCData_Rank;
using GameNet::GCData_Turntable_Trigger_v2;
using GameNet::GCHandler;

// Four zero bytes that end each posted body. The count constructor is needed, since a string built
// from a literal of zeros would stop at the first one.
const std::string kZeros(4, '\0');

class GameNetWorkManagerTest : public gamenet_test::GameNetFixture {
protected:
    // Every outcome, in the order they came: "reply:<kind>" or "none:<kind>".
    std::vector<std::string> outcomes;
    // Call it before sending. There is one handler per kind, so it replaces any a test has set for
    // these two kinds, and a later one replaces these.
    void Record() {
        // The kind is copied into each handler as a string, so the handlers do not depend on the
        // loop variable.
        for (const char* kind : {GCData_Rank::kKind, GCData_Turntable_Trigger_v2::kKind})
            GCHandler::AddHandler(kind, [this, k = std::string(kind)](const GCData&) {
                outcomes.push_back("reply:" + k);
            });
        GameNetWorkManager::unanswered.AddListener(
            [this](const std::string& kind) { outcomes.push_back("none:" + kind); });
    }
};

// The reply kind swaps the CG prefix for GC. The route drops "GCData_", lower-cases the rest and
// turns underscores into slashes. No world or server is needed, hence the plain TEST.
TEST(GameNetRecordsTest, ReplyKindAndRouteComeFromTheRecordName) {
    EXPECT_EQ(GameNet::ReplyKindOf("CGData_Turntable_Trigger_v2"), "GCData_Turntable_Trigger_v2");
    EXPECT_EQ(GameNet::RouteOf("GCData_Turntable_Trigger_v2"), "/turntable/trigger/v2");
    EXPECT_EQ(GameNet::ReplyKindOf("CGData_Rank"), "GCData_Rank");
    EXPECT_EQ(GameNet::RouteOf("GCData_Rank"), "/rank");
}

TEST_F(GameNetWorkManagerTest, PostsEachRecordToItsRouteInFieldOrderAndHandsTheReplyOn) {
    testsupport::LogCapture log;
    // The fields "extra" and "more" are not read below; their presence must not stop the reply
    // from being accepted.
    server_->SetReply("/rank", R"({"selfRank":3,"extra":[1,2],"rankList":[
        {"nickname":"甲","icon":"4","param":120,"rankType":2,"more":true}]})");
    server_->SetReply("/turntable/trigger/v2", R"({"selfRank":1})");  // lacks every field
    std::vector<GCData_Rank> ranks;
    std::vector<GCData_Turntable_Trigger_v2> turns;
    // This handler fails the test if it runs, which shows that adding a second handler for a kind
    // replaces the first.
    GCHandler::AddHandler(GCData_Rank::kKind, [](const GCData&) { FAIL() << "replaced"; });
    // Replies come as the base type. The cast throws if the record is of another kind, and the
    // copy keeps the data after the callback returns.
    GCHandler::AddHandler(GCData_Rank::kKind, [&](const GCData& d) {
        ranks.push_back(dynamic_cast<const GCData_Rank&>(d));
    });
    GCHandler::AddHandler(GCData_Turntable_Trigger_v2::kKind, [&](const GCData& d) {
        turns.push_back(dynamic_cast<const GCData_Turntable_Trigger_v2&>(d));
    });

    CGData_Rank rank;
    rank.userID = 32091180;
    rank.rankType = 2;
    GameNetWorkManager::SendMessage(rank);
    GameNetWorkManager::SendMessage(CGData_Turntable_Trigger_v2{});
    ASSERT_TRUE(StepUntil([&] { return ranks.size() + turns.size() == 2; }));

    const auto hits = server_->Hits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].path, "/rank");
    // The fields must come in exactly this order, since the body is compared as text, zero bytes
    // included.
    EXPECT_EQ(hits[0].body, R"({"userID":32091180,"rankType":2})" + kZeros);
    EXPECT_EQ(hits[1].path, "/turntable/trigger/v2");
    // A record without fields still posts an empty object, so the body is 2 + 4 = 6 bytes.
    EXPECT_EQ(hits[1].body, "{}" + kZeros);
    for (const auto& h : hits) {
        EXPECT_EQ(h.gamePackage, engine::Application::Identifier());
        EXPECT_EQ(h.deviceudid, support::InstallationId::Get());
    }
    // The contents of a request must not reach the log at Info level.
    EXPECT_FALSE(log.HasPrefix("Send====", engine::LogLevel::Info));

    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(ranks[0].selfRank, 3);
    // The list is optional, so its presence is checked before it is dereferenced.
    ASSERT_TRUE(ranks[0].rankList.has_value());
    ASSERT_EQ(ranks[0].rankList->size(), 1u);
    EXPECT_EQ((*ranks[0].rankList)[0].nickname, "甲");
    EXPECT_EQ((*ranks[0].rankList)[0].icon, "4");
    EXPECT_EQ((*ranks[0].rankList)[0].param, 120);
    ASSERT_EQ(turns.size(), 1u);
    // Fields missing from the reply end up as 0, and the reply still counts as an answer.
    EXPECT_EQ(turns[0].areaID, 0);
    EXPECT_EQ(turns[0].surplusTurntableNum, 0);
}

TEST_F(GameNetWorkManagerTest, HandsOnOneReplyPerFrame) {
    std::vector<int> frames;
    GCHandler::AddHandler(GCData_Rank::kKind,
                          [&](const GCData&) { frames.push_back(world_->time().frameCount); });
    GameNetWorkManager::SendMessage(CGData_Rank{});
    GameNetWorkManager::SendMessage(CGData_Rank{});
    // Waits for the requests to end, not for the handlers, so both replies may be waiting at once
    // when Settle hands them on.
    ASSERT_TRUE(StepUntil([] { return MorvikFramework::NetworkManager::PendingRequests() == 0; }));
    Settle();
    ASSERT_EQ(frames.size(), 2u);
    // Two replies in one frame would record the same frame number twice.
    EXPECT_NE(frames[0], frames[1]);
}

TEST_F(GameNetWorkManagerTest, TipRepliesAndMalformedRepliesNeverReachTheHandler) {
    struct Case {
        const char* name;
        std::string body;
        bool logged;  // "Error Null" + kind
    };
    // The tip holds a valid areaID, yet its "TIP:" message makes it an unanswered request, without
    // an error in the log. The others are malformed and are logged. 4294967300 is 2^32 + 4, which
    // would wrap to a harmless-looking 4 if it were cut to 32 bits instead of being rejected.
    const std::vector<Case> cases = {
        {"tip", R"({"msg":"TIP:今日次数已用尽","areaID":4})", false},
        {"not json", "areaID=4", true},
        {"not an object", "[4]", true},
        {"text for a number", R"({"areaID":"4"})", true},
        {"out of range", R"({"areaID":4294967300})", true},
        {"negative count", R"({"areaID":4,"surplusTurntableNum":-1})", true},
        {"fraction", R"({"areaID":4.5})", true},
    };
    Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps an error logged by one case from counting for the
        // next.
        testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
        // Emptied before sending, so that the wait below ends on this case's outcome.
        outcomes.clear();
        server_->SetReply("/turntable/trigger/v2", c.body);
        GameNetWorkManager::SendMessage(CGData_Turntable_Trigger_v2{});
        ASSERT_TRUE(StepUntil([&] { return !outcomes.empty(); }));
        EXPECT_EQ(outcomes, std::vector<std::string>{"none:GCData_Turntable_Trigger_v2"});
        // The kind follows "Error Null" with no space between them.
        EXPECT_EQ(log.Has("Error NullGCData_Turntable_Trigger_v2", engine::LogLevel::Error),
                  c.logged);
    }
}

TEST_F(GameNetWorkManagerTest, AHandlerThatThrowsIsLoggedAndTheNextReplyStillArrives) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    int calls = 0;
    // Only the first call throws. The exception must be caught around that one reply, or it would
    // leave the world's step and the second reply would not arrive.
    GCHandler::AddHandler(GCData_Rank::kKind, [&](const GCData&) {
        if (++calls == 1) throw std::runtime_error("boom");
    });
    GameNetWorkManager::SendMessage(CGData_Rank{});
    GameNetWorkManager::SendMessage(CGData_Rank{});
    ASSERT_TRUE(StepUntil([&] { return calls == 2; }));
    EXPECT_EQ(log.CountOf("Error NullGCData_Rank"), 1);
}

TEST_F(GameNetWorkManagerTest, EachFailureMovesToTheNextBaseUrlRoundTheList) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    // Three different paths on the same server, so the current url tells which entry is in use.
    const std::vector<std::string> list = {server_->Url("/down/a"), server_->Url("/down/b"),
                                           server_->Url("/down/c")};
    GameNetWorkManager::SetUrl(list);
    // SetUrl may pick any entry to start with, so only membership in the list can be checked.
    EXPECT_NE(std::find(list.begin(), list.end(), GameNetWorkManager::url), list.end());
    Record();
    std::vector<std::string> visited;
    // Four failures on three entries go once round the list and one further: indexes 1, 2, 0, 1.
    for (int i = 0; i < 4; ++i) {
        // The count before sending lets the wait end on this request's failure and not on an
        // earlier one.
        const size_t before = outcomes.size();
        GameNetWorkManager::SendMessage(CGData_Rank{});
        ASSERT_TRUE(StepUntil([&] { return outcomes.size() > before; }));
        visited.push_back(GameNetWorkManager::url);
    }
    // The first failure moves to the second entry, whatever entry was picked first.
    EXPECT_EQ(visited, (std::vector<std::string>{list[1], list[2], list[0], list[1]}));
    EXPECT_EQ(outcomes, std::vector<std::string>(4, "none:GCData_Rank"));
}

TEST_F(GameNetWorkManagerTest, AFailureIsChargedToItsOwnRequestWhenAnEarlierOneWasAnswered) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    Record();
    GameNetWorkManager::SendMessage(CGData_Rank{});
    // The address is taken when a request is sent: the rank request keeps the working one, and
    // only the next goes to the failing path.
    GameNetWorkManager::url = server_->Url("/down");
    GameNetWorkManager::SendMessage(CGData_Turntable_Trigger_v2{});
    ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 2; }));
    // Whether the reply's frame comes before the failure is known depends on timing;
    // either way each outcome belongs to its own request.
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes,
              (std::vector<std::string>{"none:GCData_Turntable_Trigger_v2", "reply:GCData_Rank"}));
}

TEST_F(GameNetWorkManagerTest, WithoutAServerListNothingIsSentAndNothingRotates) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    // Drops the server list that SetUp installed.
    GameNetWorkManager::Reset();
    Record();
    GameNetWorkManager::SendMessage(CGData_Rank{});
    // The caller still hears that the request went unanswered, even though nothing was sent.
    ASSERT_TRUE(StepUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes, std::vector<std::string>{"none:GCData_Rank"});
    EXPECT_EQ(GameNetWorkManager::url, "");
    EXPECT_TRUE(server_->Hits().empty());
}

TEST_F(GameNetWorkManagerTest, ASecondFrontTakesItsObjectAwayAndTheFirstStays) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    engine::GameObject* second = world_->CreateGameObject("Second");
    second->AddComponent<GameNetWorkManager>();
    EXPECT_TRUE(log.Has(GameNetWorkManager::kDuplicateWarning, engine::LogLevel::Warning));
    // The second object is switched off as soon as the component is added, before any frame runs.
    EXPECT_FALSE(second->activeSelf());
    // A frame is stepped so that work left for later in the frame is done too; the first front
    // must still be the registered one after it.
    world_->Step(1.0f / 60);
    EXPECT_EQ(GameNetWorkManager::Instance(), front_);
    EXPECT_TRUE(GameNetWorkManager::created);
    EXPECT_TRUE(front_->Initialized);
}

}  // namespace
