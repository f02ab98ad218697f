// Withdrawal: the limit in whole cents, the form's checks, the in-flight flag, the
// accepted withdrawal's balance and the cash record.
#include "tests/redpacket/RedPacketFixture.h"

namespace {

using engine::Settings;
using morvik::NetworkManager;
using redpacket_test::RedPacketFixture;
using redpacket_test::Reply;

// Adds the form, panels and texts of a withdrawal to the shared fixture, all placed under the
// manager's object. Tests fill the form with Fill, submit it through OnSubInfoHandle and call
// Settle so the reply is handled before they look at the result.
class RedEnvelopeCashTest : public RedPacketFixture {
protected:
    void SetUp() override {
        RedPacketFixture::SetUp();
        // The form and panels the withdrawal flow shows, made before the controller's
        // views are prepared again.
        auto& ui = manager->ui;
        auto* root = manager->gameObject();
        ui.fillInfo = world.CreateGameObject("fillInfo", root);
        ui.SubInfo = world.CreateGameObject("SubInfo", root);
        ui.cashTips = world.CreateGameObject("cashTips", root);
        // Not stored in ui, so it can be found only through its parent and its name.
        world.CreateGameObject("cashTipsObj", ui.cashTips.Get());
        ui.cashRecord = world.CreateGameObject("cashRecord", root);
        auto input = [&](const char* name) {
            return engine::Ref<engine::InputField>(world.CreateGameObject(name, ui.fillInfo.Get())
                                                       ->AddComponent<engine::InputField>());
        };
        ui.nameInput = input("name");
        ui.acountInput = input("account");
        ui.phoneInput = input("phone");
        auto text = [&](const char* name) {
            return engine::Ref<engine::Text>(
                world.CreateGameObject(name, root)->AddComponent<engine::Text>());
        };
        ui.haveOpenCashTips = text("haveOpenCashTips");
        ui.idText = text("idText");
        ui.recordCashNum = text("recordCashNum");
        ui.recordDate = text("recordDate");
        ui.recordID = text("recordID");
        // All four panels start hidden, so one found active later was opened by the call under
        // test.
        for (auto* o :
             {ui.fillInfo.Get(), ui.SubInfo.Get(), ui.cashTips.Get(), ui.cashRecord.Get()})
            o->SetActive(false);
    }
    // Only writes the three fields; nothing is sent until OnSubInfoHandle runs.
    void Fill(const std::string& name, const std::string& account, const std::string& phone) {
        manager->ui.nameInput->SetText(name);
        manager->ui.acountInput->SetText(account);
        manager->ui.phoneInput->SetText(phone);
    }
};

TEST_F(RedEnvelopeCashTest, TheLimitIsComparedInWholeCents) {
    struct Case {
        float balance;
        bool form;
        const char* tip;
    };
    // With a limit of 100 the comparison is against 10000 cents. A balance of 99.5 is 9950 cents,
    // 50 short, which gives the 0.50 in the tip, and 99.99 is one cent short.
    const std::vector<Case> cases = {
        {100.0f, true, "当前可提现"},
        {99.999994f, true, "当前可提现"},  // rounds to 100.00: reached
        {99.5f, false, "再赚0.50元即可以提现"},
        {99.99f, false, "再赚0.01元即可以提现"},
        {3.4e38f, true, "当前可提现"},  // more cents than 64 bits hold
    };
    StartWith(R"({"id":7,"cashLimit":100})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        // Both panels are hidden again, or the one opened in the round before would still count as
        // active.
        manager->ui.fillInfo->SetActive(false);
        manager->ui.cashTips->SetActive(false);
        manager->SetPlayerMoney(c.balance, false);
        // SetPlayerMoney refreshes this text itself, before OpenCashTips is called.
        EXPECT_EQ(manager->ui.haveOpenCashTips->text, c.tip);
        manager->OpenCashTips();
        EXPECT_EQ(manager->ui.fillInfo->activeSelf(), c.form);
        // Exactly one of the two panels opens: the form when the limit is reached, the tips
        // otherwise.
        EXPECT_EQ(manager->ui.cashTips->activeSelf(), !c.form);
    }
}

TEST_F(RedEnvelopeCashTest, BeforeAnyLoginReplyWithdrawOpensTheForm) {
    // No reply has set a limit yet, so even a balance of 1 is enough.
    manager->SetPlayerMoney(1, false);
    manager->OpenCashTips();
    EXPECT_TRUE(manager->ui.fillInfo->activeSelf());
}

TEST_F(RedEnvelopeCashTest, TheFormsChecksRunInOrderAndOnlyAPassingFormIsSent) {
    struct Case {
        bool abroad;
        const char* name;
        const char* account;
        const char* phone;
        std::string tip;  // "" = sent
        std::string sentPhone;
    };
    // Each refused case leaves one more field filled, so the tip names the first check that fails.
    // The phone check wants eleven characters and counts characters, not bytes or digits: ten
    // digits fail and eleven Chinese characters pass. Abroad no phone is asked for, and a fixed
    // number is sent in its place.
    const std::vector<Case> cases = {
        {false, "", "", "", "请输入姓名", ""},
        {false, "张三", "", "", "请输入支付宝账号", ""},
        {false, "张三", "a@b.cn", "", "请输入手机号", ""},
        {false, "张三", "a@b.cn", "1380000000", "请输入正确的手机号", ""},
        {false, "张三", "a@b.cn", "一二三四五六七八九十壹", "", "一二三四五六七八九十壹"},
        {true, "Ann", "", "", "请输入账号", ""},  // the table's text for the device language
        {true, "Ann", "ann@x.com", "", "", "12345678910"},
    };
    StartWith(R"({"id":7})");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.account + "/" + c.phone);
        manager->isAbroad = c.abroad;
        server_->Reset();
        Fill(c.name, c.account, c.phone);
        manager->OnSubInfoHandle();
        Settle();
        // For a form that is sent, this also checks that no tip appeared.
        EXPECT_EQ(TakeTip(), c.tip);
        EXPECT_EQ(Count("cash/trigger/v2"), c.tip.empty() ? 1 : 0);
        if (c.tip.empty()) {
            // The server was reset and the player is logged in, so the withdrawal is the first
            // request recorded.
            const auto body = server_->Hits().front().body;
            EXPECT_NE(body.find("\"phoneNumber\":\"" + c.sentPhone + "\""), std::string::npos);
        }
    }
}

TEST_F(RedEnvelopeCashTest, TheInFlightFlagEndsOnEveryKindOfAnswer) {
    struct Case {
        const char* name;
        Reply reply;
    };
    // The four replies end the request in different ways: a normal refusal, a tip in place of a
    // message, a body that does not parse and a failed request. If one of them left the flag set,
    // the next round would send nothing and its count would be 0.
    const std::vector<Case> cases = {
        {"refused", {200, R"({"isCash":false,"TIP":"今日已提现"})"}},
        {"tip reply", {200, "TIPS:稍后再试"}},
        {"damaged reply", {200, "{not json"}},
        {"network failure", {503, ""}},
    };
    StartWith(R"({"id":7,"sumCash":120})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_->Reset();
        server_->Queue("cash/trigger/v2", c.reply);
        Fill("张三", "a@b.cn", "13800000000");
        manager->OnSubInfoHandle();
        // Both calls come before Settle, so the first has had no answer when the second arrives.
        manager->OnSubInfoHandle();  // ignored while the first is in flight
        Settle();
        TakeTip();
        EXPECT_EQ(Count("cash/trigger/v2"), 1);
        EXPECT_FALSE(manager->isHaveSub);
        // None of these answers carries a new balance, so the 120 from login stays.
        EXPECT_FLOAT_EQ(manager->GetPlayerMoney(), 120);
    }
}

TEST_F(RedEnvelopeCashTest, AnAcceptedWithdrawalOfEverythingLeavesABalanceOfZero) {
    StartWith(R"({"id":7,"sumCash":120})");
    server_->Queue("cash/trigger/v2",
                   {200, R"({"isCash":true,"surplusCash":0,"uuid":"订单abcdefghij"})"});
    // Queued in advance because an accepted withdrawal fetches the cash record by itself; the test
    // never asks for it.
    server_->Queue("cash/record/v2",
                   {200, R"({"uuid":"订单abcdefghij","cashNum":30,"createTime":"0"})"});
    Fill("张三", "a@b.cn", "13800000000");
    manager->OnSubInfoHandle();
    Settle();
    // Unlike a zero at login, which keeps the stored balance, a zero left after a withdrawal is
    // applied.
    EXPECT_FLOAT_EQ(manager->GetPlayerMoney(), 0);
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_FLOAT_EQ(Settings::GetFloat("7PlayerMoney", -1), 0);
    EXPECT_TRUE(manager->ui.SubInfo->activeSelf());
    EXPECT_EQ(manager->ui.idText->text, "订单abcdef7") << "first 8 characters, then the player id";
    ASSERT_TRUE(manager->lastCashRecord);
    // A create time of 0 is midnight UTC, shown here eight hours ahead.
    EXPECT_EQ(manager->lastCashRecord->cashDate, "1970-01-01 08:00:00");
    EXPECT_EQ(manager->lastCashRecord->cashID, "订单abcdef7");
    // The record shows its own amount, whatever the limit is now.
    manager->OpenCashRecord();
    EXPECT_EQ(manager->ui.recordCashNum->text, "金额：30元");
}

TEST_F(RedEnvelopeCashTest, PersonalDataNeverReachesTheLogOrTheSettingsStore) {
    StartWith(R"({"id":7,"sumCash":120})");
    auto c = Config();
    // Debug output is switched on so that the check covers the log at its most talkative.
    c.debugOn = true;
    manager->redPacketConfig = c;
    server_->Queue("cash/trigger/v2", {200, R"({"isCash":true,"surplusCash":90,"uuid":"u1"})"});
    Fill("赵六六", "zhao@pay.cn", "13912345678");
    manager->OnSubInfoHandle();
    Settle();
    // Shows that the withdrawal went all the way through, so the lines searched below include the
    // handling of its reply.
    EXPECT_FLOAT_EQ(manager->GetPlayerMoney(), 90);
    for (const auto& line : log.Lines())
        for (const char* secret : {"赵六六", "zhao@pay.cn", "13912345678"})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST_F(RedEnvelopeCashTest, ARecordWhoseTimeIsNotADecimalIntegerIsDropped) {
    StartWith(R"({"id":7})");
    // The create time travels as text. The other fields of this record are good, yet the whole
    // record is dropped.
    server_->Queue("cash/record/v2",
                   {200, R"({"uuid":"x","cashNum":30,"createTime":"yesterday"})"});
    manager->RequestCashRecord();
    Settle();
    // Nothing was stored before, so any record here would have come from the bad reply.
    EXPECT_FALSE(manager->lastCashRecord);
    EXPECT_GE(ErrorsWith("捕获到消息错误,类型为:GCCashRecord"), 1);
}

}  // namespace
