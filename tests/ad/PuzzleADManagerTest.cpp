/*
 * Checks the reward-video entry point that the game's buttons use: which tip the player sees when
 * no video is ready, and what happens once a video closes. A request goes through the ad manager
 * to the fake network; failure raises a counter and shows a tip, while success runs the callback,
 * stores the new video count and may start install tracking. The ad manager is initialised before
 * the first request.
 */
#include <gtest/gtest.h>

#include "ad/AdManager.h"
#include "ad/PuzzleADManager.h"
#include "config/AppConfig.h"
#include "tracking/DataTrackingManager.h"
#include "tests/ad/AdTestSupport.h"

namespace ad_test {
namespace {

class PuzzleADManagerTest : public AdWorld {
protected:
    void SetUp() override {
        FakeAdAdapter::Install({"alpha"});
        UseConfig();
        AdManager::Instance()->InitAd({Entry("alpha")}, std::make_shared<IdiomConfig>());
        rewards = PuzzleADManager::Instance();
        ASSERT_NE(rewards, nullptr);
        // The hook is static and captures the fixture, hence the reset in TearDown.
        PuzzleADManager::showTips = [this](const std::string& tip) { tips.push_back(tip); };
        // Reachability is global and one test switches it off, so each test begins by setting it.
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override { PuzzleADManager::showTips = nullptr; }

    PuzzleADManager* rewards = nullptr;
    std::vector<std::string> tips;
};

// Requests a frame apart on the stepped clock, as a player taps.
TEST_F(PuzzleADManagerTest, TheNotReadyTipsAndTheRestartTip) {
    FakeAdAdapter::scripts["alpha"].rewardReady = false;
    int paid = 0;
    auto pay = [&] { ++paid; };
    for (int i = 0; i < 3; ++i) {
        rewards->ShowRewardVideo("BuyLive", pay);
        Step(0.5);
    }
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    rewards->ShowRewardVideo("BuyLive", pay);
    Step(0.5);
    rewards->ShowRewardVideo("BuyLive", pay);  // the fifth: limit reached
    Step(0.5);
    rewards->ShowRewardVideo("BuyLive", pay);
    // Requests one to three fail with a network present, the fourth without one. From the fifth on
    // the restart tip wins even though the network is still gone, so the limit is tested before
    // reachability.
    EXPECT_EQ(tips, (std::vector<std::string>{
                        PuzzleADManager::kNotReadyTip, PuzzleADManager::kNotReadyTip,
                        PuzzleADManager::kNotReadyTip, PuzzleADManager::kNoNetworkTip,
                        PuzzleADManager::kRestartTip, PuzzleADManager::kRestartTip}));
    EXPECT_EQ(paid, 0);

    engine::Application::SetInternetReachability(
        engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    FakeAdAdapter::scripts["alpha"].rewardReady = true;
    rewards->ShowRewardVideo("BuyLive", pay);
    EXPECT_EQ(paid, 1);
    // One success wipes the failures. The next refusal therefore starts again with the ordinary
    // tip instead of the restart tip.
    EXPECT_EQ(rewards->failedShowCount, 0);
    FakeAdAdapter::scripts["alpha"].rewardReady = false;
    rewards->ShowRewardVideo("BuyLive", pay);
    EXPECT_EQ(tips.back(), PuzzleADManager::kNotReadyTip);
}

TEST_F(PuzzleADManagerTest, ClosedVideosAreCountedAndEverySecondStartsAttribution) {
    // The build asks for the install-tracking service to be started by hand.
    MorvikGames::BuildTools::Config::AppConfig build;
    build.trackingIOManualInit = true;
    DataTrackingManager::Instance()->Init(build);
    struct Case {
        int before, every;
        bool starts;
    };
    // The count after the video decides: 3 becomes 4, a multiple of 2, and starts; 4 becomes 5 and
    // does not. An interval of 0 switches the rule off and must never be used as a divisor. From
    // -1 the count becomes 0, which divides evenly but still does not start.
    for (const Case& k : {Case{3, 2, true}, Case{4, 2, false}, Case{5, 0, false},
                          Case{-1, 2, false}, Case{2, 3, true}}) {
        SCOPED_TRACE(std::to_string(k.before) + " every " + std::to_string(k.every));
        UseConfig().triggerTrackingIONeedRewardAdNum = k.every;
        engine::Settings::SetInt("rewardAdTimes", k.before);
        // A fresh capture for each row, so the start message of an earlier row cannot satisfy this
        // one.
        testsupport::LogCapture calls(testsupport::LogCapture::Echo::Quiet);
        // A null callback is accepted and the video is counted all the same.
        rewards->ShowRewardVideo("Wheel", nullptr);
        EXPECT_EQ(engine::Settings::GetInt("rewardAdTimes"), k.before + 1);
        EXPECT_EQ(calls.Has("TrackingIO manual init!"), k.starts);
    }
}

TEST_F(PuzzleADManagerTest, TheCallbackRunsBeforeTheCountIsStored) {
    // Starts at -1 so that a callback that never ran cannot pass for one that read 0.
    int seen = -1;
    rewards->ShowRewardVideo("BuyPopButton",
                             [&] { seen = engine::Settings::GetInt("rewardAdTimes"); });
    // A callback that reads rewardAdTimes sees the number without the current video. Storing the
    // count first would change what such callbacks see.
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(engine::Settings::GetInt("rewardAdTimes"), 1);
    EXPECT_EQ(FakeAdAdapter::journal.back(), "alpha: showReward BuyPopButton");
}

}  // namespace
}  // namespace ad_test
