// Messages on the wire and the reply dispatch.
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "redpacket/CGBase.h"
#include "tests/redpacket/RedPacketFixture.h"

namespace {

using morvik::NetworkManager;
using redpacket_test::RedPacketFixture;
using redpacket_test::Reply;
// Every request body ends with these four zero bytes. The string is built by count because a
// literal of zero characters would be read as an empty string.
const std::string kZeros(4, '\0');

class CGBaseTest : public RedPacketFixture {};

TEST_F(CGBaseTest, LoginGoesFirstAndEveryRouteCarriesItsBodyAndHeaders) {
    auto c = Config();
    // Set apart from the application's own identifier so that gamePackage and realGamePackage can
    // be told apart in the login body.
    c.fakerPacketName = "cn.reported.pkg";
    manager->Init(c, nullptr);
    // Still logged out: the offer request brings a login of its own, sent ahead of it.
    manager->CheckRedPacket();
    Settle();
    auto hits = server_->Hits();
    ASSERT_EQ(server_->Routes(), (std::vector<std::string>{"login/v2", "login/v2", "look/ad/v2"}));
    // The four zero bytes are cut off first, as they are not JSON. The ordered type keeps the keys
    // as they were sent; the plain one would sort them and hide a change of order.
    const auto login =
        nlohmann::ordered_json::parse(hits[0].body.substr(0, hits[0].body.size() - 4));
    std::vector<std::string> keys;
    for (auto& [k, v] : login.items()) keys.push_back(k);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"device", "deviceidfa", "appversion", "deviceudid",
                                        "gamePackage", "realGamePackage", "channelId", "IMEI"}));
    EXPECT_EQ(login["device"], "android");
    EXPECT_EQ(login["gamePackage"], "cn.reported.pkg");
    EXPECT_EQ(login["realGamePackage"], engine::Application::Identifier());
    EXPECT_EQ(login["deviceudid"], NetworkManager::GetUDID());
    EXPECT_EQ(hits[2].body, R"({"currentPassedID":-1})" + kZeros);
    for (const auto& h : hits) {
        EXPECT_EQ(h.body.substr(h.body.size() - 4), kZeros);
        EXPECT_EQ(h.gamePackage, "cn.reported.pkg");
        EXPECT_EQ(h.deviceudid, NetworkManager::GetUDID());
    }

    // Logged in: requests go alone.
    server_->Reset();
    server_->Queue("login/v2", {200, R"({"id":7})"});
    manager->SendLoginMsg();
    Settle();
    // The player id from this reply is what marks the session as logged in, so the three requests
    // below bring no login with them.
    ASSERT_EQ(manager->playerId, 7);
    // Without this the login just sent would lead the routes compared below.
    server_->Reset();
    CGCash().SendMessage(5000);
    CGCashRecord().SendMessage(5000);
    // The amount is not passed in: the message supplies 30.0 itself, and it goes out with its
    // decimal.
    CGCashTrigger("acct", "13800000000", "王五").SendMessage(5000);
    Settle();
    hits = server_->Hits();
    ASSERT_EQ(server_->Routes(),
              (std::vector<std::string>{"cash/v2", "cash/record/v2", "cash/trigger/v2"}));
    EXPECT_EQ(hits[0].body, "{}" + kZeros);
    EXPECT_EQ(hits[1].body, "{}" + kZeros);
    EXPECT_EQ(
        hits[2].body,
        R"({"cashNum":30.0,"aliPayAccount":"acct","phoneNumber":"13800000000","realName":"王五"})" +
            kZeros);
}

TEST_F(CGBaseTest, ATipsReplyShowsTheTextAfterItsFirstFiveCharactersAndRunsNoHandler) {
    StartWith(R"({"id":7,"sumCash":2.5})");
    struct Case {
        std::string reply;
        std::string tip;
    };
    // The cut is always five characters, whatever they are. "TIPS" has only four and leaves
    // nothing, and in "xTIPSabc" the marker is found after the x, so the cut ends at the S.
    const std::vector<Case> cases = {
        {"TIPS:今日红包已领完", "今日红包已领完"},
        {"TIPS：余额不足", "余额不足"},  // a three-byte separator is one character
        {"TIPS", ""},
        {"xTIPSabc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Discards a tip left from the round before, so the one read below belongs to this reply.
        TakeTip();
        server_->Queue("cash/v2", {200, c.reply});
        manager->OpenRedPacket();
        Settle();
        EXPECT_EQ(TakeTip(), c.tip);
        EXPECT_FALSE(manager->isOpenPending) << "the tip answers the request";
        // A tip is not an opened envelope, so the open count stays at 0 and the balance at 2.5.
        EXPECT_EQ(engine::Settings::GetInt(RedEnvelopeManager::OpenAllCountKey, 0), 0);
        EXPECT_FLOAT_EQ(manager->GetPlayerMoney(), 2.5f);
    }
}

TEST_F(CGBaseTest, ADamagedReplyIsLoggedAndDroppedWithTheBalanceIntact) {
    StartWith(R"({"id":7,"sumCash":12.5,"cashLimit":50})");
    ASSERT_FLOAT_EQ(manager->GetPlayerMoney(), 12.5f);
    struct Case {
        const char* name;
        std::string reply;
    };
    // Three of these parse and hold a good value beside the bad one, so a reply applied in part
    // would show up as player 8 or a balance of 99. Fields must therefore all be checked before
    // any is taken over.
    const std::vector<Case> cases = {
        {"bad JSON", R"({"id":8,"sumCash":)"},
        {"id out of range", R"({"id":99999999999,"sumCash":99})"},
        {"negative balance", R"({"id":8,"sumCash":-5})"},
        {"wrong type", R"({"id":8,"hasRedPacket":"yes","sumCash":99})"},
        {"not an object", R"([1,2])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing over the cases, so each one is measured as an increase of exactly
        // one.
        const int before = ErrorsWith("捕获到消息错误,类型为:GCLogin");
        server_->Queue("login/v2", {200, c.reply});
        manager->SendLoginMsg();
        Settle();
        EXPECT_EQ(ErrorsWith("捕获到消息错误,类型为:GCLogin"), before + 1);
        EXPECT_EQ(manager->playerId, 7);
        EXPECT_FLOAT_EQ(manager->GetPlayerMoney(), 12.5f);
        EXPECT_EQ(manager->cashLimit, 50);
    }
    // Missing keys read as zero: no limit change, and a zero balance keeps the stored one.
    server_->Queue("login/v2", {200, R"({"id":7})"});
    manager->SendLoginMsg();
    Settle();
    EXPECT_EQ(manager->cashLimit, 50);
    EXPECT_FLOAT_EQ(manager->GetPlayerMoney(), 12.5f);
    // A kind nobody knows is consumed; the next reply still gets through.
    NetworkManager::messsageBuffer()->DecodeMsg(engine::Bytes{'{', '}'}, "GCUnknown");
    Settle();
    EXPECT_TRUE(log.HasError("捕获到消息错误,类型为:GCUnknown"));
}

TEST_F(CGBaseTest, TheWheelTurnCountFromLoginIsNeverNegative) {
    GCLogin login;
    // A count below zero reads as 0, here from -4.
    login.Read(nlohmann::json::parse(R"({"id":3,"surplusTurntableNum":-4})"));
    EXPECT_EQ(login.surplusTurntableNum, 0);
    // Reads into the same object again, so the new count must replace the 0 left by the first
    // read.
    login.Read(nlohmann::json::parse(R"({"surplusTurntableNum":6})"));
    EXPECT_EQ(login.surplusTurntableNum, 6);
}

}  // namespace
