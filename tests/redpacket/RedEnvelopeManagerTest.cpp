// The offer cycle, opening, the counters and the balance.
#include "ad/PuzzleADManager.h"
#include "redpacket/TableRedpacketListener.h"
#include "tests/redpacket/RedPacketFixture.h"

namespace {

using engine::Settings;
using morvik::NetworkManager;
using redpacket_test::RedPacketFixture;
using redpacket_test::Reply;

// Opens at once when asked, and counts what it is told.
struct CountingListener : RedPacketListener {
    // Calls back into the manager within the same press, so the request goes out at once. opens
    // counts the presses that reached the listener; a resend bypasses it and leaves the count
    // alone.
    void onOpen() override {
        ++opens;
        RedEnvelopeManager::Instance()->OpenRedPacket();
    }
    void onInitSuccess() override { ++logins; }
    // This overload does nothing, so a login is counted once, by the one without arguments.
    void onInitSuccess(const GCLogin&) override {}
    void onRedPacketOpenCount() override { ++openEvents; }
    void onRedPacketCloseCount() override { ++closeEvents; }
    void onShowWaitOpen() override {}
    void onCloseWaitOpen() override {}
    int opens = 0, logins = 0, openEvents = 0, closeEvents = 0;
};

class RedEnvelopeManagerTest : public RedPacketFixture {
protected:
    // One offer tick; true when it asked the server.
    bool Tick() {
        // Requests add up over a test, so one tick is measured as a difference. Settle also lets
        // the answer be handled, so a tick that asked has its new interval set by the time it
        // returns.
        const int before = Count("look/ad/v2");
        manager->CheckRedPacket();
        Settle();
        return Count("look/ad/v2") > before;
    }
};

TEST_F(RedEnvelopeManagerTest, OfferWaitsFollowTheLastAnswerOnBothSidesOfEachInterval) {
    struct Case {
        const char* name;
        float balance;
        const char* reply;
        double wait;  // the interval the reply sets
    };
    // A refusal sets a wait of 30 seconds, halved to 15 while the balance is below 0.5.
    const std::vector<Case> cases = {
        {"refused", 3.0f, R"({"hasRedPacket":false})", 30},
        {"refused, balance below 0.5", 0.4f, R"({"hasRedPacket":false})", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The balance is kept in the settings and the wait in the manager, so both are renewed for
        // each case. Otherwise the first tick would still be held back by the round before.
        Settings::DeleteAll();
        world.DestroyImmediate(manager->gameObject());
        manager = world.CreateGameObject("RedEnvelopeManager")->AddComponent<RedEnvelopeManager>();
        server_->Reset();
        StartWith(R"({"id":7,"sumCash":)" + std::to_string(c.balance) + "}");
        // A standing reply, because the round asks twice.
        server_->Standing("look/ad/v2", {200, c.reply});
        ASSERT_TRUE(Tick()) << "the first tick asks at once";
        // Checks both sides of the interval: for 30 seconds, no request at 29.95 and one at 30.05.
        Wait(c.wait - 0.05);
        EXPECT_FALSE(Tick());
        Wait(0.1);
        EXPECT_TRUE(Tick());
    }
}

TEST_F(RedEnvelopeManagerTest, AGrantedEnvelopeStopsOffersAndTheNextWaitIsTheSuccessInterval) {
    StartWith(R"({"id":7,"sumCash":3})");
    server_->Queue("look/ad/v2", {200, R"({"hasRedPacket":true})"});
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(manager->isHaveRedCash);
    // Far longer than any interval here, so only the waiting envelope can hold the next offer
    // back.
    Wait(1000);
    EXPECT_FALSE(Tick()) << "while one waits, ticks only remind";
    EXPECT_TRUE(manager->CheckRedPacketNew([] {}));

    // Opened, nothing waits any more: 50 s from the offer request.
    server_->Queue("cash/v2", {200, R"({"redMoney":0.3,"sumCash":3.3,"hasRedPacket":false})"});
    manager->OpenRedPacket();
    Settle();
    EXPECT_FALSE(manager->isHaveRedCash);
    EXPECT_FALSE(manager->CheckRedPacketNew([] {}));
    EXPECT_FLOAT_EQ(manager->currRedPacketInterval, 50);
}

TEST_F(RedEnvelopeManagerTest, AfterAGrantTheNextOfferWaitsFromTheRequestOrFromTheOpening) {
    struct Case {
        const char* name;
        bool countFromOpening;  // isADSuccessCountTime
        double due;             // seconds after the offer request
    };
    // Both cases open the envelope 10 seconds after the request and wait 50 seconds. Counted from
    // the request the offer is due at 50, counted from the opening at 10 + 50 = 60.
    const std::vector<Case> cases = {
        {"from the offer request", false, 50},
        {"from the opening, 10 s later", true, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::DeleteAll();
        world.DestroyImmediate(manager->gameObject());
        manager = world.CreateGameObject("RedEnvelopeManager")->AddComponent<RedEnvelopeManager>();
        server_->Reset();
        auto config = Config();
        config.isADSuccessCountTime = c.countFromOpening;
        StartWith(config, R"({"id":7,"sumCash":3})");
        server_->Queue("look/ad/v2", {200, R"({"hasRedPacket":true})"});
        ASSERT_TRUE(Tick());
        Wait(10);
        server_->Queue("cash/v2", {200, R"({"redMoney":0.2,"sumCash":3.2,"hasRedPacket":false})"});
        manager->OpenRedPacket();
        Settle();
        // While an envelope waits, ticks ask for nothing, and the check below would pass for the
        // wrong reason.
        ASSERT_FALSE(manager->isHaveRedCash);
        // Ten seconds have already passed, so the first case waits 39.95 more and stands at 49.95.
        Wait(c.due - 10 - 0.05);
        EXPECT_FALSE(Tick());
        Wait(0.1);
        EXPECT_TRUE(Tick());
    }
}

TEST_F(RedEnvelopeManagerTest, TheFirstEnvelopeOpensFreeAndLaterOnesNeedTheVideo) {
    StartWith(R"({"id":7,"sumCash":1,"hasRedPacket":true})",
              std::make_shared<TableRedpacketListener>());
    // No ad chain in this world: the video is asked for and not there.
    PuzzleADManager* videos = PuzzleADManager::Instance();
    ASSERT_NE(videos, nullptr);
    // With no ad to show, each request for a video counts as a failed show, so this counter
    // reveals whether one was asked for.
    const int asked = videos->failedShowCount;
    // Would answer a second open as well, so the unchanged count below means no request was sent.
    // It also reports another envelope, which gives the second press something to open.
    server_->Standing("cash/v2", {200, R"({"redMoney":0.25,"sumCash":1.25,"hasRedPacket":true})"});
    manager->OnOpenButton();
    Settle();
    EXPECT_EQ(Count("cash/v2"), 1);
    EXPECT_EQ(videos->failedShowCount, asked);
    // Written by the first open; from then on a press goes through the video.
    EXPECT_TRUE(Settings::HasKey(RedEnvelopeManager::FirstOpenKey));
    EXPECT_FLOAT_EQ(Settings::GetFloat("7PlayerMoney"), 1.25f);
    EXPECT_EQ(Settings::GetInt(RedEnvelopeManager::OpenAllCountKey), 1);

    manager->OnOpenButton();
    Settle();
    EXPECT_EQ(Count("cash/v2"), 1) << "no video watched, nothing sent";
    EXPECT_EQ(videos->failedShowCount, asked + 1) << "the \"OpenRed\" video was asked for";
}

TEST_F(RedEnvelopeManagerTest,
       PressesWhileAnOpenIsPendingAreIgnoredAndAFailedOneIsResentWithoutAVideo) {
    auto listener = std::make_shared<CountingListener>();
    StartWith(R"({"id":7,"sumCash":1,"hasRedPacket":true})", listener);
    server_->Queue("cash/v2", {500, ""});
    // No Settle between the presses, so the first request is still unanswered when the other two
    // arrive.
    manager->OnOpenButton();
    manager->OnOpenButton();
    manager->OnOpenButton();
    EXPECT_EQ(listener->opens, 1);
    Settle();
    EXPECT_EQ(Count("cash/v2"), 1);
    EXPECT_EQ(TakeTip(), "网络连接失败!");
    // A failed request ends the pending state too, or the button would stay dead.
    EXPECT_FALSE(manager->isOpenPending);

    // The request went unanswered: the next press resends it, not through the video.
    server_->Queue("cash/v2", {200, R"({"redMoney":0.5,"sumCash":1.5,"hasRedPacket":false})"});
    manager->OnOpenButton();
    // Ignored, as the resent request is now pending.
    manager->OnOpenButton();
    Settle();
    // The resend went straight to the server and not through onOpen again.
    EXPECT_EQ(listener->opens, 1);
    EXPECT_EQ(Count("cash/v2"), 2);
    // Only the answered open is counted, though two requests were sent.
    EXPECT_EQ(Settings::GetInt(RedEnvelopeManager::OpenAllCountKey), 1);
    EXPECT_FLOAT_EQ(manager->GetPlayerMoney(), 1.5f);

    // A second answer nobody asked for is neither counted nor shown.
    const std::string stray = R"({"redMoney":9,"sumCash":99,"hasRedPacket":true})";
    NetworkManager::messsageBuffer()->DecodeMsg(engine::Bytes(stray.begin(), stray.end()),
                                                "GCCash");
    Settle();
    EXPECT_EQ(Settings::GetInt(RedEnvelopeManager::OpenAllCountKey), 1);
    EXPECT_FLOAT_EQ(manager->GetPlayerMoney(), 1.5f);
    EXPECT_FALSE(manager->isHaveRedCash);
}

TEST_F(RedEnvelopeManagerTest, TheFifthOpenRaisesTheOpenEventOnceAndTheCountStaysSpent) {
    auto listener = std::make_shared<CountingListener>();
    StartWith(R"({"id":7,"sumCash":1})", listener);
    server_->Standing("cash/v2", {200, R"({"redMoney":0.1,"sumCash":2,"hasRedPacket":true})"});
    for (int i = 1; i <= 10; ++i) {
        // Calls the open directly, leaving out the button and its video. Each one settles before
        // the next, since an open is ignored while another is pending.
        manager->OpenRedPacket();
        Settle();
        EXPECT_EQ(listener->openEvents, i >= 5 ? 1 : 0) << "open " << i;
    }
    // Once the event has been raised the count rests at -1 and no longer rises, so the event
    // cannot come again at the tenth open. The overall count goes on.
    EXPECT_EQ(Settings::GetInt(RedEnvelopeManager::OpenCountKey), -1);
    EXPECT_EQ(Settings::GetInt(RedEnvelopeManager::OpenAllCountKey), 10);
}

TEST_F(RedEnvelopeManagerTest, TheBalanceIsKeptPerPlayerAndAZeroFromLoginKeepsIt) {
    // The key starts with the player id, so it must match the id in the login reply for the
    // balance to be found.
    Settings::SetFloat("7PlayerMoney", 4.75f);
    StartWith(R"({"id":7,"sumCash":0})");
    EXPECT_FLOAT_EQ(manager->GetPlayerMoney(), 4.75f);
    EXPECT_EQ(Settings::GetString(RedEnvelopeManager::PlayerIdKey), "7");
}

TEST_F(RedEnvelopeManagerTest, InitTwiceSendsOneLoginAndOneErrorHandler) {
    StartWith(R"({"id":7})");
    // StartWith has already initialised the manager, so this second call must change nothing.
    manager->Init(Config(), nullptr);
    Settle();
    EXPECT_EQ(Count("login/v2"), 1);
    // The handlers are kept in a static list, so a duplicate would handle each network failure
    // twice.
    EXPECT_EQ(NetworkManager::errorHandlerAction.size(), 1u);
}

TEST_F(RedEnvelopeManagerTest, TheNewestControllerWins) {
    auto* second = world.CreateGameObject("Second")->AddComponent<RedEnvelopeManager>();
    EXPECT_EQ(RedEnvelopeManager::Instance(), second);
    // A step of no length is enough for the first controller's object to be destroyed.
    world.Step(0.f, 0.0);
    // The fixture's pointer must move to the survivor, as it would otherwise refer to a destroyed
    // component.
    manager = second;  // the first one's object is gone
}

}  // namespace
