/*
 * Drives AdManager against a scripted network and checks what reaches that network, what is logged
 * and what is stored. Most tests build the chain with Init, act, and then compare the shared
 * journal, whose entries start with the network's adID. Init clears the journal after the build,
 * so counts cover only what the test did itself; tests that look at calls made during the build
 * use InitAd directly. Step advances the world in frames of 1/60 second, which is how the timed
 * loops and the posted work get to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ad/AdManager.h"
#include "ad/ReenterAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/ui/Canvas.h"
#include "support/MainThreadDispatcher.h"
#include "tests/ad/AdTestSupport.h"

namespace ad_test {
namespace {

class AdManagerTest : public AdWorld {
protected:
    void SetUp() override {
        // Also clears the journal, the scripts and the kept listener. They are static, so they
        // would otherwise carry over from the previous test.
        FakeAdAdapter::Install({"alpha", "beta"});
        engine::Canvas::SetScreenSize(1080, 1920);
        ads = AdManager::Instance();
        ASSERT_NE(ads, nullptr);
    }
    // Builds the chain with the given switches.
    void Init(IdiomConfig config, std::vector<AdConfig> entries = {Entry("alpha")}) {
        // Shared with the manager and kept in the fixture, so a test can flip a switch after the
        // chain is built.
        record = std::make_shared<IdiomConfig>(std::move(config));
        ads->InitAd(entries, record);
        // Drops whatever the build itself wrote, so later counts start at zero.
        FakeAdAdapter::journal.clear();
    }
    // Matches whole entries, so "alpha: preloadReward" does not count "alpha: preloadReward
    // ignoreReady".
    int Count(const std::string& call) const {
        return static_cast<int>(
            std::count(FakeAdAdapter::journal.begin(), FakeAdAdapter::journal.end(), call));
    }

    AdManager* ads = nullptr;
    std::shared_ptr<IdiomConfig> record;
};

TEST_F(AdManagerTest, PreProcessOnAFirstRunDoesNothing) {
    int splashes = 0;
    ads->SetPreSplashAction([&](const std::string&) { ++splashes; });
    // AdWorld has deleted all settings, so there is no stored entry to take a splash from.
    ads->PreProcess();
    EXPECT_FALSE(ads->firstAdConfig);
    EXPECT_EQ(splashes, 0);
}

TEST_F(AdManagerTest, TheStoredFirstEntryDrivesTheNextRunsEarlySplash) {
    AdConfig first = Entry("alpha");
    first.enableSplash = true;
    first.splashID = "splash-1";
    Init({}, {first, Entry("beta")});
    // Of the two entries only the first, alpha, is expected in the settings.
    EXPECT_EQ(engine::FromJson<AdConfig>(engine::Settings::GetString("ADManagerConfig")).adID,
              "alpha");

    // The next run, before the configuration is in.
    ads->adAdapterInstance.reset();
    // Dropping the chain and clearing this flag imitates a restart on the same manager, while the
    // stored entry stays in place.
    ads->isFirstShowSplash = false;
    std::string asked;
    ads->SetPreSplashAction([&](const std::string& id) { asked = id; });
    ads->PreProcess();
    EXPECT_EQ(asked, "splash-1");

    // Stored text that does not parse must give false and an error line, not an exception that
    // stops the start.
    engine::Settings::SetString("ADManagerConfig", "{not json");
    EXPECT_FALSE(ads->LoadSavedConfig());
    EXPECT_TRUE(log.HasPrefix("解析本地广告配置出错", engine::LogLevel::Error));
}

// Built twice in a row on the first document: the second chain replaces the first
// and its loops, so one preload loop per kind runs.
TEST_F(AdManagerTest, ARebuiltChainKeepsOnePreloadLoopPerKind) {
    IdiomConfig config;
    config.adLoadInterval = 4;
    record = std::make_shared<IdiomConfig>(config);
    ads->InitAd({Entry("alpha")}, record);
    ads->InitAd({Entry("alpha")}, record);
    FakeAdAdapter::journal.clear();
    // 4.05 seconds is 243 frames, just past the 4-second interval, so one loop has fired once. A
    // loop left over from the first chain would make the count 2. The further 240 frames below
    // reach the second firing.
    Step(4.05);
    EXPECT_EQ(Count("alpha: preloadReward"), 1);
    EXPECT_EQ(Count("alpha: preloadInterstitial"), 1);
    Step(4.0);
    EXPECT_EQ(Count("alpha: preloadReward"), 2);
}

TEST_F(AdManagerTest, ABannerAskedForBeforeTheChainShowsWhenItIsBuilt) {
    // With no chain there is nothing to call, so the wish has to be remembered until InitAd.
    ads->showBannerAd();
    EXPECT_TRUE(FakeAdAdapter::journal.empty());
    // Called directly because Init would clear the journal and lose the showBanner entry counted
    // next.
    ads->InitAd({Entry("alpha")}, std::make_shared<IdiomConfig>());
    EXPECT_EQ(Count("alpha: showBanner"), 1);
    ads->hideBanner();
    EXPECT_FALSE(ads->needShowBanner);
    EXPECT_EQ(Count("alpha: hideBanner"), 1);
}

TEST_F(AdManagerTest, ReadinessCountsRunsOfEqualAnswers) {
    Init({});
    EXPECT_FALSE(AdManager::Instance() == nullptr);
    // numCount is the length of the current run of equal answers, so false, false, true gives 1,
    // 2, 1.
    for (bool ready : {false, false, true}) {
        FakeAdAdapter::scripts["alpha"].rewardReady = ready;
        EXPECT_EQ(ads->canShowRewardAd(true), ready);
    }
    EXPECT_TRUE(log.Has(Event("CanShowReward", R"({"canShow":"False","numCount":"1"})")));
    EXPECT_TRUE(log.Has(Event("CanShowReward", R"({"canShow":"False","numCount":"2"})")));
    EXPECT_TRUE(log.Has(Event("CanShowReward", R"({"canShow":"True","numCount":"1"})")));
    // Without tracking it still counts, silently.
    EXPECT_TRUE(ads->isRewardReady());
    // The second true in a row takes the run from 1 to 2, and the next check makes sure that no
    // event reported it.
    EXPECT_EQ(ads->rewardShowCount, 2);
    EXPECT_EQ(log.CountOf(Event("CanShowReward", R"({"canShow":"True","numCount":"2"})")), 0);

    FakeAdAdapter::scripts["alpha"].interstitialReady = false;
    EXPECT_FALSE(ads->canShowInterstitialAd());
    EXPECT_TRUE(log.Has(Event("CanShowInterstitial", R"({"canShow":"False","numCount":"1"})")));
}

TEST_F(AdManagerTest, PreloadBeforeCheckLoadsWhenNothingIsReady) {
    IdiomConfig config;
    config.preloadBeforeCheck = true;
    Init(config);
    FakeAdAdapter::scripts["alpha"].rewardReady = false;
    FakeAdAdapter::scripts["alpha"].interstitialReady = false;
    ads->canShowRewardAd(false);
    EXPECT_EQ(Count("alpha: preloadReward"), 0);  // only with tracking
    ads->canShowRewardAd(true);
    // This check takes no tracking argument and is expected to preload all the same.
    ads->canShowInterstitialAd();
    EXPECT_EQ(Count("alpha: preloadReward"), 1);
    EXPECT_EQ(Count("alpha: preloadInterstitial"), 1);
}

TEST_F(AdManagerTest, ARewardShowWithoutListenerOrAfterCloseGivesTheChainNoListener) {
    Init({});
    ads->ShowRewardBasedVideoWithKey(nullptr, "OverLevel");
    EXPECT_EQ(Count("alpha: showReward OverLevel"), 1);
    // The network must get a null listener, not a wrapper around nothing. The fake therefore
    // reports no close, yet the request is still counted and tracked.
    EXPECT_FALSE(FakeAdAdapter::lastShowHadListener);
    EXPECT_EQ(engine::Settings::GetInt("RewardShowCount"), 1);
    EXPECT_TRUE(log.Has(Event("RewardVideo_ReqeustShow")));
    EXPECT_TRUE(log.Has("shouldPreloadAfterClose:False"));
}

TEST_F(AdManagerTest, ClosingAnInterstitialRunsTheHandlerThenOnePreload) {
    IdiomConfig config;
    config.preloadAdAfterClose = true;
    Init(config);
    auto listener = std::make_shared<AdShowListener>();
    listener->onCloseListener = [](const std::string& id) {
        FakeAdAdapter::journal.push_back("handler " + id);
    };
    ads->ShowInterstitialWithKey(listener, "OverLevel");
    // Comparing the whole journal fixes the order: readiness check, show, handler, then a single
    // preload. The fake closes inside the show call, so everything has happened by the time that
    // call returns.
    EXPECT_EQ(
        FakeAdAdapter::journal,
        (std::vector<std::string>{"alpha: canShowInterstitial", "alpha: showInterstitial OverLevel",
                                  "handler alpha-interstitial", "alpha: preloadInterstitial"}));
    EXPECT_TRUE(log.Has("preload after close!"));
    EXPECT_TRUE(log.Has(Event("Interstitial_RequestShow")));
    EXPECT_EQ(engine::Settings::GetInt("InterstitialShowCount"), 1);
}

// A network that reports close twice, or dismiss and then close, must not pay twice.
TEST_F(AdManagerTest, TheFeatureCallbackRunsAtMostOncePerShow) {
    IdiomConfig config;
    config.preloadAdAfterClose = true;
    Init(config);
    // The fake now calls onClose twice within one show; one payment and one preload are expected.
    FakeAdAdapter::scripts["alpha"].closeCalls = 2;
    int paid = 0;
    auto listener = std::make_shared<AdShowListener>();
    listener->onCloseListener = [&](const std::string&) { ++paid; };
    ads->ShowRewardBasedVideoWithKey(listener, "BuyLive");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Count("alpha: preloadReward"), 1);

    // The fake keeps the listener instead of closing, so the test can send the dismiss and the
    // late close itself.
    FakeAdAdapter::scripts["alpha"].keepListener = true;
    ads->ShowRewardBasedVideoWithKey(listener, "BuyLive");
    ASSERT_NE(FakeAdAdapter::keptListener, nullptr);
    FakeAdAdapter::keptListener->onDissmiss("alpha-reward");
    FakeAdAdapter::keptListener->onClose("alpha-reward");
    EXPECT_EQ(paid, 1);  // dismissed: no reward, and the late close changes nothing
    // Each show has its own guard.
    FakeAdAdapter::scripts["alpha"].keepListener = false;
    FakeAdAdapter::scripts["alpha"].closeCalls = 1;
    // The same listener object is used again and must pay again, taking paid from 1 to 2.
    ads->ShowRewardBasedVideoWithKey(listener, "BuyLive");
    EXPECT_EQ(paid, 2);
}

TEST_F(AdManagerTest, AThrowingHandlerIsLoggedAndThePreloadStillRuns) {
    IdiomConfig config;
    config.preloadAdAfterClose = true;
    Init(config);
    auto listener = std::make_shared<AdShowListener>();
    // The exception must stay inside the manager and must not cost the preload that follows the
    // handler.
    listener->onCloseListener = [](const std::string&) { throw std::runtime_error("boom"); };
    ads->ShowInterstitialWithKey(listener, "OverLevel");
    EXPECT_EQ(Count("alpha: preloadInterstitial"), 1);
    EXPECT_TRUE(log.HasPrefix("AdManager: onClose handler failed: boom", engine::LogLevel::Error));
}

TEST_F(AdManagerTest, AThrowingNetworkMeansNotReadyAndNotShown) {
    Init({});
    // Set after Init so that the chain is built normally. From here each call to the fake throws
    // before it is written to the journal.
    FakeAdAdapter::scripts["alpha"].throws = true;
    EXPECT_FALSE(ads->canShowRewardAd(true));
    EXPECT_FALSE(ads->canShowInterstitialAd());
    int paid = 0;
    auto listener = std::make_shared<AdShowListener>();
    listener->onCloseListener = [&](const std::string&) { ++paid; };
    EXPECT_NO_THROW(ads->ShowRewardBasedVideoWithKey(listener, "BuyLive"));
    EXPECT_NO_THROW(ads->showBannerAd());
    EXPECT_NO_THROW(ads->hideNative());
    // A show that failed never reported a close, so the handler must not have run.
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(
        log.HasPrefix("AdManager: canShowRewardAd failed: alpha broke", engine::LogLevel::Error));
}

TEST_F(AdManagerTest, ShowsBeforeTheChainExistsDoNothing) {
    EXPECT_FALSE(ads->canShowRewardAd(true));
    EXPECT_NO_THROW(ads->ShowRewardBasedVideoWithKey(nullptr, "BuyLive"));
    EXPECT_NO_THROW(ads->ShowInterstitialWithKey(nullptr, "OverLevel"));
    EXPECT_NO_THROW(ads->showSplash());
    // A request made without a chain must not raise the stored show count either.
    EXPECT_EQ(engine::Settings::GetInt("RewardShowCount"), 0);
}

TEST_F(AdManagerTest, ManualPreloadOnlyWhenAllowed) {
    Init({});
    // The switch is still off, so even an explicit request must not reach the network.
    ads->preloadAd(true);
    EXPECT_TRUE(FakeAdAdapter::journal.empty());
    // Changed through the shared record without a rebuild, so the manager has to read the switch
    // at the time of the call.
    record->openManualADLoad = true;
    ads->preloadADIngoreReady();
    EXPECT_EQ(FakeAdAdapter::journal,
              (std::vector<std::string>{"alpha: preloadReward ignoreReady",
                                        "alpha: preloadInterstitial ignoreReady"}));
}

TEST_F(AdManagerTest, NativePlacement) {
    struct Case {
        const char* name;
        engine::Vector2 pivot, size;
        NativePlacement want;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f;
    // Wanted values are left, top, width, height and onScreen. In the first case left is 540 - 600
    // / 2 = 240 and top is 1920 - 960 - 300 / 2 = 810. Sizes 601 and 301 give the same corner
    // because their halves are cut to 300 and 150. The pivot at y -3000 lies below the screen, as
    // y grows upwards, so top becomes 1920 - 300 = 1620, with the box resting on the bottom edge.
    const std::vector<Case> cases = {
        {"centred 600 x 300", {540, 960}, {600, 300}, {240, 810, 600, 300, true}},
        {"odd sizes halve whole", {540, 960}, {601, 301}, {240, 810, 601, 301, true}},
        {"off screen: flagged, kept on screen",
         {5000, -3000},
         {600, 300},
         {0, 1620, 600, 300, false}},
        {"NaN position and size", {nan, nan}, {nan, nan}, {1080, 1920, 0, 0, true}},
        {"huge size is cut to the screen", {540, 960}, {huge, huge}, {0, 0, 1080, 1920, true}},
    };
    for (const Case& k : cases) {
        // Puts the case's name into any failure message, since all cases share the checks below.
        SCOPED_TRACE(k.name);
        const NativePlacement p = AdManager::PlaceNative(k.pivot, k.size, {1080, 1920});
        EXPECT_EQ(p.left, k.want.left);
        EXPECT_EQ(p.top, k.want.top);
        EXPECT_EQ(p.width, k.want.width);
        EXPECT_EQ(p.height, k.want.height);
        EXPECT_EQ(p.onScreen, k.want.onScreen);
    }
}

TEST_F(AdManagerTest, ANativeAdOverAScreenElement) {
    Init({});
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    // The same size as the screen set in SetUp, so canvas units and pixels agree.
    canvas->transform().sizeDelta = {1080, 1920};
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    engine::GameObject* panel = world.CreateGameObject("Panel", canvas);
    engine::GameObject* element = world.CreateGameObject("Native", panel);
    element->transform().sizeDelta = {600, 300};
    world.Step(1.0f / 60);

    ads->showNative(element, 10, 2, "Native_GameEnd");
    // The 600 x 300 element centred on the screen has its corner at 240,810. The network gets it
    // moved by 10 on both axes, to 250,820, and 10 smaller in both directions, 590 x 290.
    EXPECT_EQ(FakeAdAdapter::journal,
              (std::vector<std::string>{"alpha: showNative 250,820,590,290"}));
    // The log line gives the element's own box, before that change.
    EXPECT_TRUE(
        log.Has(">>>>>top810>>>>>left240>>>>>width600>>>>>height300\n"
                ">>>>>screenPos(540.0, 960.0, 0.0)"));
    EXPECT_TRUE(ads->isShowingNative);
    ads->hideNative();
    EXPECT_FALSE(ads->isShowingNative);
    // Needs no element: it repeats the last placement, and the count of 2 includes the first show.
    ads->showLastNative();
    EXPECT_EQ(Count("alpha: showNative 250,820,590,290"), 2);
}

// The splash of the first entry at start, and again on each return to the foreground.
TEST_F(AdManagerTest, SplashAtStartAndOnEveryReturnToTheForeground) {
    AdConfig first = Entry("alpha");
    first.enableSplash = true;
    first.enableReenterAd = true;
    // Called directly, since the splash counted next happens during the build.
    ads->InitAd({first}, std::make_shared<IdiomConfig>());
    EXPECT_EQ(Count("alpha: showSplash"), 1);
    ads->InitAd({first}, std::make_shared<IdiomConfig>());
    EXPECT_EQ(Count("alpha: showSplash"), 1);  // only one at start
    Step(0.1);  // ReenterAd registers its listener in its first frame
    for (int i = 2; i <= 3; ++i) {
        engine::Application::NotifyFocus(false);
        engine::Application::NotifyFocus(true);
        Step(0.1);  // the splash is posted to the main-thread queue
        // i is the running total: 1 from the start, then 2 and 3 after the two returns.
        EXPECT_EQ(Count("alpha: showSplash"), i);
    }
    engine::Application::NotifyFocus(true);  // no loss of focus before: not a return
    Step(0.1);
    EXPECT_EQ(Count("alpha: showSplash"), 3);
    EXPECT_TRUE(log.Has("SplashApplicationStateListener onForeground"));
}

}  // namespace
}  // namespace ad_test
