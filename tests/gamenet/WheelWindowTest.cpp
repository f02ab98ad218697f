/*
 * Plays wheel turns from the button press to the payout. A press runs the reward video, which
 * SetUp replaces with a stub that notes the position and completes at once. The server's reply
 * then sets the turns left, the balance and the target angle and starts the spin, and the landing
 * pays the reward. Tests choose the outcome by setting a reply for kRoute before they press, and
 * follow the turn through isStart, the wheel's rotation and the coin and prop counts. SetUp leaves
 * the window open with three turns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "game/CoinsSystem.h"
#include "gamenet/CGData.h"
#include "gamenet/GameNetWorkManager.h"
#include "gamenet/NetworkManager.h"
#include "gamenet/PlayerMoney.h"
#include "gamenet/WheelData.h"
#include "gamenet/WheelWindow.h"
#include "tests/LogCapture.h"
#include "tests/gamenet/GameServerSceneFixture.h"
#include "ui/windows/BuyBoosterButton.h"

namespace {

using engine::Settings;
using GameNet::GameNetWorkManager;

// Must equal the request path exactly, because the stub looks replies up by path and answers "{}"
// for one it does not know.
constexpr const char* kRoute = "/turntable/trigger/v2";

// The cash goes out with six decimals, so 1.25 is sent as 1.250000.
std::string Reply(int areaID, int turnsLeft = 5, double cash = 0) {
    return "{\"areaID\":" + std::to_string(areaID) +
           ",\"surplusTurntableNum\":" + std::to_string(turnsLeft) +
           ",\"sumCash\":" + std::to_string(cash) + "}";
}

class WheelWindowTest : public gamenet_test::GameServerSceneFixture {
protected:
    void SetUp() override {
        GameServerSceneFixture::SetUp();
        // Set before the window opens, so that its count text starts from 3.
        main->wheelCount = 3;
        wheel = dynamic_cast<WheelWindow*>(OpenWindow(WindowType::WheelWindow));
        ASSERT_NE(wheel, nullptr);
        wheel->showRewardVideo = [this](const std::string& position, std::function<void()> done) {
            videos.push_back(position);
            done();
        };
    }

    // Presses the spin button and steps until the spin starts (or `done` holds).
    void PressAndAwait(const std::function<bool()>& done) {
        ASSERT_TRUE(Click(wheel->turnBtn));
        ASSERT_TRUE(StepUntil(done));
    }
    // Returns once the reply has been taken and the wheel is turning, before anything is paid.
    // From then on a test may set another reply without changing this turn.
    void Spin() {
        PressAndAwait([this] { return wheel->isStart; });
    }
    // Degrees as stored, not folded into one turn: after landing on slice 1 it reads -1035, not
    // -315.
    float Rotation() const { return wheel->Wheel->transform().localRotation; }
    int Coins() const { return main->coinsSystem->coins(); }

    WheelWindow* wheel = nullptr;
    std::vector<std::string> videos;
};

TEST_F(WheelWindowTest, EightSlicesWithTheirTextsAndTheTurnsLeft) {
    ASSERT_EQ(wheel->_wheelDatas.size(), 8u);
    const std::vector<std::string> texts = {"5元",
                                            "0.5元",
                                            "20元",
                                            "金币x10",
                                            "金币x15",
                                            "金币x30",
                                            "<size=40>提示x1</size>",
                                            "<size=40>提示x2</size>"};
    // The index is the slice number used by the other tests. Slice 1 (0.5元) sits at -45 degrees
    // and slice 7 (提示x2) at -315.
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(wheel->_wheelDatas[i]->rewardDesc->text, texts[i]);
        EXPECT_FLOAT_EQ(wheel->_wheelDatas[i]->transform().localRotation, -45.0f * i);
    }
    EXPECT_EQ(wheel->countText->text, "今日剩余:3次");
}

TEST_F(WheelWindowTest, EachAreaLandsOnItsSliceAndPaysItsReward) {
    struct Case {
        int areaID;
        int slice;
        int coins;  // coins paid
        int props;  // hint props paid
        std::string tip;
    };
    // In this table areaIDs 2 and 4 to 8 land on slice areaID - 1. The others, 1, 3 and those
    // above 8, fall to slice 7 and pay two props.
    const std::vector<Case> cases = {
        {2, 1, 0, 0, "恭喜你获得 0.5元现金红包"}, {1, 7, 0, 2, "恭喜你获得 提示道具x2"},
        {3, 7, 0, 2, "恭喜你获得 提示道具x2"},    {4, 3, 10, 0, "恭喜你获得 金币x10"},
        {5, 4, 15, 0, "恭喜你获得 金币x15"},      {6, 5, 30, 0, "恭喜你获得 金币x30"},
        {7, 6, 0, 1, "恭喜你获得 提示道具x1"},    {8, 7, 0, 2, "恭喜你获得 提示道具x2"},
        {9, 7, 0, 2, "恭喜你获得 提示道具x2"},    {1000, 7, 0, 2, "恭喜你获得 提示道具x2"},
    };
    // Differs from the 42 in the replies, so the first turn shows that the count is taken from the
    // server.
    main->wheelCount = 99;
    float expectedStart = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("areaID " + std::to_string(c.areaID));
        // The cash varies with the areaID (2 gives 3.25), so a balance left over from the previous
        // turn would fail the check.
        server_->SetReply(kRoute, Reply(c.areaID, 42, 1.25 + c.areaID));
        const int coins = Coins(), props = BuyBoosterButton::Amount();
        Spin();
        EXPECT_FLOAT_EQ(wheel->startAngle, expectedStart);
        // Three full turns back, plus the angle that cancels the slice's own offset: slice 1 sits
        // at -45, so the wheel ends at -1080 + 45 = -1035.
        const float final = -1080.0f + 45.0f * c.slice;
        EXPECT_FLOAT_EQ(wheel->finalAngle, final);
        EXPECT_EQ(wheel->lastResult, c.slice);
        EXPECT_EQ(main->wheelCount, 42);
        EXPECT_EQ(Settings::GetInt("Wheel_Count"), 42);
        EXPECT_FLOAT_EQ(Settings::GetFloat(GameNet::PlayerMoneyKey()), 1.25f + c.areaID);
        EXPECT_EQ(Coins(), coins) << "nothing is paid before the wheel lands";
        // Slightly longer than the three-second spin, so the landing and its payment fall inside
        // the wait.
        Wait(3.1);
        EXPECT_FALSE(wheel->isStart);
        EXPECT_FLOAT_EQ(Rotation(), final);
        EXPECT_EQ(Coins() - coins, c.coins);
        EXPECT_EQ(BuyBoosterButton::Amount() - props, c.props);
        EXPECT_EQ(Tip(), c.tip);
        // fmod keeps the sign: after -1035 the next turn starts at -315, the same position within
        // a single turn.
        expectedStart = std::fmod(final, 360.0f);
        Wait(2.0);  // the tip goes
    }
    EXPECT_EQ(server_->Count(kRoute), cases.size());
    EXPECT_EQ(videos, std::vector<std::string>(cases.size(), "Wheel"));
}

TEST_F(WheelWindowTest, TheSpinEasesOutOverThreeSeconds) {
    server_->SetReply(kRoute, Reply(2));
    Spin();
    std::vector<float> angles;
    // The cap of 200 steps is about 3.3 seconds, so a wheel that does not land ends the loop and
    // fails the next check.
    for (int i = 0; i < 200 && wheel->isStart; ++i) {
        world.Step(1.0f / 60);
        angles.push_back(Rotation());
    }
    EXPECT_FALSE(wheel->isStart);
    // A three-second spin gives about 180 samples. The bound also guarantees that the indexes used
    // below exist.
    ASSERT_GT(angles.size(), 170u);
    // Equal neighbours are allowed, as the wheel does not move on every frame, but it must not
    // turn back.
    for (size_t i = 1; i < angles.size(); ++i) ASSERT_LE(angles[i], angles[i - 1]);
    EXPECT_FLOAT_EQ(angles.back(), -1035.0f);
    // Fast in the middle, slow into the landing (the wheel moves every other frame at
    // 60 frames a second, so compare two-frame steps).
    const size_t n = angles.size();
    const float middle = std::fabs(angles[91] - angles[89]);
    const float landing = std::fabs(angles[n - 3] - angles[n - 5]);
    EXPECT_GT(middle, 10 * landing);
    // Without this, a wheel already at rest would pass the comparison above.
    EXPECT_GT(landing, 0.0f);
    // Half the time covers half the way, so the curve is balanced around its middle: 0 to -1035
    // gives -517.5.
    EXPECT_FLOAT_EQ(WheelWindow::SpinAngle(0, -1035, 0.5f), -517.5f);
}

TEST_F(WheelWindowTest, PressesDuringTheRequestAndTheSpinAreIgnored) {
    // Two turns remain after the reply, so the third press is refused because of the spin and not
    // for want of turns.
    server_->SetReply(kRoute, Reply(4, 2));
    ASSERT_TRUE(Click(wheel->turnBtn));
    ASSERT_TRUE(Click(wheel->turnBtn));  // the reply is not in yet
    ASSERT_TRUE(StepUntil([this] { return wheel->isStart; }));
    ASSERT_TRUE(Click(wheel->turnBtn));  // spinning
    // Runs past the landing, so a turn held back from one of the extra presses would have time to
    // show.
    Wait(3.5);
    EXPECT_EQ(videos.size(), 1u);
    EXPECT_EQ(server_->Count(kRoute), 1u);
}

TEST_F(WheelWindowTest, AReplyArrivingDuringASpinIsIgnoredAndTheTurnPaysOnce) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    server_->SetReply(kRoute, Reply(4, 2));  // 10 coins
    const int coins = Coins();
    Spin();
    server_->SetReply(kRoute, Reply(6, 1));  // 30 coins, were it taken
    // Sent directly, since the button ignores presses during a spin. Waiting for the warning
    // proves the reply came in before the checks below.
    GameNetWorkManager::SendMessage(GameNet::CGData_Turntable_Trigger_v2{});
    ASSERT_TRUE(StepUntil([&] {
        return log.HasPrefix("WheelWindow: a wheel reply came during a spin",
                             engine::LogLevel::Warning);
    }));
    EXPECT_FLOAT_EQ(wheel->finalAngle, -1080.0f + 45 * 3);
    Wait(4.0);
    EXPECT_EQ(Coins() - coins, 10);
    // The ignored reply's count of 1 is dropped along with its reward.
    EXPECT_EQ(main->wheelCount, 2);
}

TEST_F(WheelWindowTest, ClosingMidSpinPaysAtOnceAndNeverAgain) {
    server_->SetReply(kRoute, Reply(5, 2));  // 15 coins
    const int coins = Coins();
    Spin();
    Wait(1.0);
    ASSERT_TRUE(Click(wheel->closeBtn));
    // Checked with no frame stepped after the click, so the payment belongs to the close itself.
    EXPECT_EQ(Coins() - coins, 15);
    EXPECT_FALSE(wheel->isStart);
    EXPECT_FLOAT_EQ(Rotation(), -1080.0f + 45 * 4);
    // Longer than the rest of the spin, so a landing still pending would pay a second time here.
    // Reopening and waiting again covers a spin that resumes with the window.
    Wait(4.0);
    OpenWindow(WindowType::WheelWindow);
    Wait(4.0);
    EXPECT_EQ(Coins() - coins, 15);
    // The next turn starts from where the closed one landed.
    EXPECT_FLOAT_EQ(wheel->startAngle, std::fmod(-1080.0f + 45 * 4, 360.0f));
}

// The count is checked ahead of the video, so nobody watches one without a turn to use.
TEST_F(WheelWindowTest, NoTurnsLeftTipsAndShowsNoVideo) {
    main->wheelCount = 0;
    ASSERT_TRUE(Click(wheel->turnBtn));
    EXPECT_EQ(Tip(), "今日转盘次数已用尽");
    EXPECT_TRUE(videos.empty());
}

TEST_F(WheelWindowTest, AFailedOrUnusableReplyFreesTheButtonWithoutASpin) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    Settings::SetFloat(GameNet::PlayerMoneyKey(), 3.5f);
    struct Case {
        const char* name;
        std::string base;  // server base URL
        std::string reply;
        int turnsAfter;
    };
    // The count is not reset between cases, so "no slice", which lowers it to 1, has to come after
    // those that expect 3.
    const std::vector<Case> cases = {
        {"server down", server_->Url("/down"), "", 3},
        {"tip reply", server_->Url(), R"({"msg":"TIP:稍后再试"})", 3},
        {"malformed", server_->Url(), R"({"areaID":"two"})", 3},
        // A balance no amount can hold would be stored as infinity.
        {"balance out of range", server_->Url(),
         R"({"areaID":4,"surplusTurntableNum":1,"sumCash":1e300})", 3},
        // Count and balance are taken, the wheel does not turn.
        {"no slice", server_->Url(), Reply(0, 1, 0), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameNetWorkManager::SetUrl({c.base});
        server_->SetReply(kRoute, c.reply);
        const size_t before = videos.size();
        // These replies start no spin, so the wait is for the request to finish and not for
        // isStart.
        PressAndAwait([this] { return wheel->requestsInFlight == 0; });
        // One more video per case also shows that the case before it freed the button.
        EXPECT_EQ(videos.size(), before + 1);
        Wait(0.2);
        EXPECT_FALSE(wheel->isStart);
        EXPECT_EQ(main->wheelCount, c.turnsAfter);
    }
    EXPECT_TRUE(log.Has("Error NullGCData_Turntable_Trigger_v2", engine::LogLevel::Error));
    EXPECT_FLOAT_EQ(Settings::GetFloat(GameNet::PlayerMoneyKey()), 3.5f)
        << "a zero amount keeps the stored balance";
}

TEST_F(WheelWindowTest, TheHomeButtonOpensTheWheel) {
    // SetUp left the wheel open. Unless it is closed first, the final check would hold without the
    // home button doing anything.
    ASSERT_TRUE(Click(wheel->closeBtn));
    Wait(0.5);
    ASSERT_EQ(ShownWindow(WindowType::WheelWindow), nullptr);
    GameplayConstants::isOpenWheel = true;
    Wait(0.1);
    ASSERT_TRUE(Click(home->WheelBtn));
    Wait(0.6);
    EXPECT_NE(ShownWindow(WindowType::WheelWindow), nullptr);
    GameplayConstants::isOpenWheel = false;
}

}  // namespace
