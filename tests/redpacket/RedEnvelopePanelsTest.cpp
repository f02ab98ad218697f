// The overlay's panels and animations on the stepped clock.
#include <algorithm>

#include "engine/core/Time.h"
#include "redpacket/RedEnvelopeOverlay.h"
#include "redpacket/example.h"
#include "tests/redpacket/RedPacketFixture.h"

namespace {

using engine::Settings;
using morvik::NetworkManager;
using redpacket_test::RedPacketFixture;

// onOpen answers by calling OpenRedPacket at once, so with this listener a test gets from the open
// button to the cash/v2 reply with a single Settle. closeEvents tells the tests how often a run of
// closings was reported.
struct ClosingListener : RedPacketListener {
    void onOpen() override { RedEnvelopeManager::Instance()->OpenRedPacket(); }
    void onInitSuccess() override {}
    void onInitSuccess(const GCLogin&) override {}
    void onRedPacketOpenCount() override {}
    void onRedPacketCloseCount() override { ++closeEvents; }
    void onShowWaitOpen() override { ++shown; }
    void onCloseWaitOpen() override {}
    int closeEvents = 0, shown = 0;
};

class RedEnvelopePanelsTest : public RedPacketFixture {
protected:
    // The base SetUp adds a bare manager. It is destroyed before the overlay builder returns
    // another one, and that one is stored in the same member, so StartWith and the base TearDown
    // work on the manager that has the panels.
    void SetUp() override {
        RedPacketFixture::SetUp();
        world.DestroyImmediate(manager->gameObject());
        canvas = world.CreateGameObject("Canvas");
        manager = redpacket::BuildRedEnvelopeOverlay(canvas);
        manager->Show();
    }
    // Game and real time together, in 1/100 s frames.
    void Run(float seconds) { world.Advance(seconds, 0.01f); }
    RedEnvelopeViews& ui() { return manager->ui; }

    engine::GameObject* canvas = nullptr;
};

// Timeline from the start of the animation: the envelope drops 200 units, from y 452 to 252, and
// is there by 0.55 s. At 1.45 s it is still visible but has shrunk below 0.45 scale, and by 1.55 s
// the envelope and the mask are both hidden.
TEST_F(RedEnvelopePanelsTest, AGrantedEnvelopeFliesDownThenShrinksOntoTheIconAndTheIconWiggles) {
    StartWith(R"({"id":7,"sumCash":3})");
    manager->ShowHaveOneAnim();
    auto& one = ui().haveOne->transform();
    EXPECT_FLOAT_EQ(one.localPosition.y, 452);
    Run(0.45f);
    EXPECT_GT(one.localPosition.y, 252);
    Run(0.1f);
    EXPECT_NEAR(one.localPosition.y, 252, 0.5f);
    Run(0.9f);
    EXPECT_TRUE(ui().haveOne->activeSelf()) << "1.45 s: still flying";
    EXPECT_LT(one.localScale.x, 0.45f);
    Run(0.1f);
    EXPECT_FALSE(ui().haveOne->activeSelf());
    EXPECT_FALSE(ui().mask->activeSelf());
    // Sampled after the landing and compared 0.1 s later, so the check shows that the icon is
    // moving without depending on a particular angle.
    const float before = ui().getADIcon->transform().localRotation;
    Run(0.1f);
    EXPECT_NE(ui().getADIcon->transform().localRotation, before) << "the icon wiggles";
}

TEST_F(RedEnvelopePanelsTest, WhileAnEnvelopeWaitsTicksRemindAtMostEveryTwentySeconds) {
    StartWith(R"({"id":7,"sumCash":3})");
    // Queued once on purpose: the later checks must be answered from the waiting envelope, not by
    // another request.
    server_->Queue("look/ad/v2", {200, R"({"hasRedPacket":true})"});
    manager->CheckRedPacket();
    Settle();
    ASSERT_TRUE(manager->isHaveRedCash);
    Run(1.6f);  // the flight ends
    ASSERT_FALSE(ui().haveOne->activeSelf());
    // Only the real-time clock moves here, so the reminder interval has to be measured on it. The
    // frames stepped by Settle add nothing: 1.6 + 18.3 = 19.9.
    world.Step(0.f, 18.3);  // 19.9 s since the offer request
    manager->CheckRedPacket();
    EXPECT_FALSE(ui().haveOne->activeSelf());
    // Now 20.1 s have passed, just beyond the twenty-second limit, and the same call shows the
    // envelope again. The request count below stays at 1, so the reminder came without asking the
    // server.
    world.Step(0.f, 0.2);
    manager->CheckRedPacket();
    EXPECT_TRUE(ui().haveOne->activeSelf()) << "the reminder flies in again";
    EXPECT_EQ(Count("look/ad/v2"), 1);
}

TEST_F(RedEnvelopePanelsTest, TheCloseButtonComesTwoSecondsAfterThePanelEvenWhilePaused) {
    StartWith(R"({"id":7,"hasRedPacket":true})");
    // With the scale at 0 and steps that advance only real time, a button delayed on game time
    // would never appear. The two steps bracket the delay: hidden at 1.95 s, visible at 2.05 s.
    engine::Time::SetTimeScale(0);
    ASSERT_TRUE(manager->CheckRedPacketNew([] {}));
    EXPECT_TRUE(ui().waitOpen->activeSelf());
    EXPECT_TRUE(ui().mask->activeSelf());
    world.Step(0.f, 1.95);
    EXPECT_FALSE(ui().waitOpenClose->activeSelf());
    world.Step(0.f, 0.1);
    EXPECT_TRUE(ui().waitOpenClose->activeSelf());
    // The scale is set through a static call and not on this test's world, so it is put back to 1
    // here.
    engine::Time::SetTimeScale(1);
    EXPECT_NE(ui().waitOpenDesc->text.find("新手专属红包!"), std::string::npos);
}

TEST_F(RedEnvelopePanelsTest, ThreeClosingsInARowRaiseTheCloseEventAndALevelEndGoesOnWhenClosed) {
    auto listener = std::make_shared<ClosingListener>();
    StartWith(R"({"id":7,"sumCash":1,"hasRedPacket":true})", listener);
    int continued = 0;
    for (int i = 1; i <= 3; ++i) {
        // The callback is what lets the game go on after a level. Comparing continued with i after
        // each closing shows that it ran exactly once per closing, not just once at the end.
        ASSERT_TRUE(manager->CheckRedPacketNew([&] { ++continued; }));
        manager->CloseRedEnvelope();
        Run(0.3f);
        EXPECT_FALSE(ui().waitOpen->activeSelf());
        EXPECT_FALSE(ui().mask->activeSelf());
        EXPECT_EQ(continued, i);
    }
    EXPECT_EQ(listener->closeEvents, 1);
    // The closing count lives in Settings, and the third closing both raises the event and sets
    // the count back to 0, so the next part starts a new run.
    EXPECT_EQ(Settings::GetInt(RedEnvelopeManager::CloseCountKey), 0);

    // Two closings, an opening, two closings: no event.
    for (int i = 0; i < 2; ++i) {
        manager->ShowWaitOpen();
        manager->CloseRedEnvelope();
        Run(0.3f);
    }
    // A standing reply is not used up, so it answers cash/v2 however often the route is asked.
    server_->Standing("cash/v2", {200, R"({"redMoney":0.3,"sumCash":1.3,"hasRedPacket":true})"});
    manager->ShowWaitOpen();
    ui().waitOpenClickButton->Press();
    Settle();
    EXPECT_TRUE(ui().haveOpen->activeSelf());
    EXPECT_EQ(ui().currRedNum->text, "0.3元");
    // This closes the panel of an opened envelope, which must not count as a refusal. If it did,
    // the two closings below would bring the run to three and raise a second event.
    manager->CloseRedEnvelope();
    Run(0.3f);
    for (int i = 0; i < 2; ++i) {
        manager->ShowWaitOpen();
        manager->CloseRedEnvelope();
        Run(0.3f);
    }
    // Four refusals have followed the first event, two on each side of the opening. Without the
    // opening breaking the run, the third of them would have raised the event again.
    EXPECT_EQ(listener->closeEvents, 1);
}

TEST_F(RedEnvelopePanelsTest, TheFlyingAmountPlaysOnceAndTheBalanceCountsUpWhenItArrives) {
    auto c = Config();
    // With the effect on, the new balance is held back until the flying amount lands, so the reply
    // alone changes neither GetPlayerMoney nor the label.
    c.showGetEffect = true;
    StartWith(c, R"({"id":7,"sumCash":1,"hasRedPacket":true})",
              std::make_shared<ClosingListener>());
    server_->Queue("cash/v2", {200, R"({"redMoney":0.5,"sumCash":1.5,"hasRedPacket":false})"});
    manager->OnOpenButton();
    Settle();
    EXPECT_FLOAT_EQ(manager->GetPlayerMoney(), 1) << "set when the amount arrives";
    EXPECT_EQ(ui().cashNum->text, "1元");
    manager->CloseRedEnvelope();
    // Times from the first closing: the effect is visible at 0.25 s, the balance is still 1 at
    // 1.25 s and is 1.5 at 2.15 s, and the label has finished counting by 2.75 s.
    Run(0.25f);
    EXPECT_TRUE(ui().getPacketEffectObj->activeSelf());
    manager->CloseRedEnvelope();  // nothing open any more: no second effect
    Run(1.0f);
    EXPECT_FLOAT_EQ(manager->GetPlayerMoney(), 1) << "still flying";
    Run(0.9f);
    EXPECT_FLOAT_EQ(manager->GetPlayerMoney(), 1.5f);
    Run(0.6f);
    EXPECT_EQ(ui().cashNum->text, "$1.5") << "counted up (the prefix follows the device language)";
    EXPECT_FALSE(manager->isHaveGetRedPacket);
}

TEST_F(RedEnvelopePanelsTest, TheBalanceButtonShowsEveryAmountAsAPlainDecimal) {
    StartWith(R"({"id":7,"sumCash":1})");
    // Small values print the shortest digits that name the float, so 0.01f gives 0.01 and not the
    // 0.00999999977 it really holds. Large values are written out in full, without an exponent.
    const std::pair<float, const char*> cases[] = {
        {12.5f, "12.5元"},
        {0.01f, "0.01元"},
        {3e-8f, "0.00000003元"},             // not 3e-08
        {1e20f, "100000002004087734272元"},  // the float's own digits, not 1e+20
    };
    for (const auto& [balance, shown] : cases) {
        manager->SetPlayerMoney(balance, false);
        manager->RefreshState();
        EXPECT_EQ(ui().cashNum->text, shown);
    }
}

TEST_F(RedEnvelopePanelsTest, TheOverseasPresentationWritesDollars) {
    auto c = Config();
    // Has to be set before StartWith, which hands the config to Init. The balance button then
    // reads $12.5 where the test above expects 12.5元, and the amount just opened also gets a plus
    // sign.
    c.isAbroad = true;
    StartWith(c, R"({"id":7,"sumCash":12.5,"hasRedPacket":true})",
              std::make_shared<ClosingListener>());
    EXPECT_EQ(ui().cashNum->text, "$12.5");
    server_->Queue("cash/v2", {200, R"({"redMoney":0.25,"sumCash":12.75,"hasRedPacket":false})"});
    manager->OnOpenButton();
    Settle();
    EXPECT_EQ(ui().currRedNum->text, "+$0.25");
    EXPECT_EQ(ui().allRedNum->text, "<color=#F2740E>余额：12.75元</color>");
    EXPECT_NE(ui().waitOpenDesc->text.find("Congratulations!"), std::string::npos);
}

}  // namespace

namespace {

using redpacket_test::RedPacketFixture;

// Derives from the plain fixture, so these keys drive the bare manager without the overlay's
// panels.
class ExampleDriverTest : public RedPacketFixture {};

TEST_F(ExampleDriverTest, TheKeysStartTheFeatureTickAndOpen) {
    engine::Settings::DeleteAll();
    auto* driver = world.CreateGameObject("example")->AddComponent<example>();
    driver->serverUrl = {server_->BaseUrl()};
    server_->Queue("login/v2", {200, R"({"id":9,"sumCash":1})"});
    driver->OnTextInput("S");
    // The login reply must be in before the next keys are sent. The tick and the opening share the
    // later Settle.
    Settle();
    EXPECT_TRUE(manager->isLoginSuccess);
    ASSERT_TRUE(manager->redPacketConfig);
    EXPECT_TRUE(manager->redPacketConfig->debugOn);
    EXPECT_FLOAT_EQ(manager->redPacketConfig->getRedPacketWaitInterval, 1);
    driver->OnTextInput("c");
    // Starts from 2 because a missing count could also read as 0; only a nonzero start shows that
    // opening clears it.
    engine::Settings::SetInt(RedEnvelopeManager::CloseCountKey, 2);
    driver->OnTextInput("o");
    Settle();
    EXPECT_EQ(engine::Settings::GetInt(RedEnvelopeManager::CloseCountKey), 0);
    const auto routes = server_->Routes();
    EXPECT_EQ(std::count(routes.begin(), routes.end(), "look/ad/v2"), 1);
    EXPECT_EQ(std::count(routes.begin(), routes.end(), "cash/v2"), 1);
}

}  // namespace
