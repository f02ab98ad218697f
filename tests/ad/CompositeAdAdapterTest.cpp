/*
 * Builds chains of ad networks from configuration entries and checks which networks each request
 * reaches. Scripted fakes answer for the networks alpha and beta and write their calls to a shared
 * journal. A test sets the scripts, calls init, clears the journal where only later calls matter,
 * makes the request and compares the journal. The debug adapter is the real one, so it is judged
 * by its log lines and by the listener callback it makes before its show call returns.
 */
#include <gtest/gtest.h>

#include "ad/CompositeAdAdapter.h"
#include "ad/DebugAdAdapter.h"
#include "tests/ad/AdTestSupport.h"

namespace ad_test {
namespace {

class CompositeAdAdapterTest : public AdWorld {
protected:
    // Only alpha and beta get fakes. An entry such as "foo" therefore finds no adapter, which the
    // first test relies on.
    void SetUp() override { FakeAdapter::Install({"alpha", "beta"}); }
    using FakeAdapter = FakeAdAdapter;
};

TEST_F(CompositeAdAdapterTest, AMissingAdapterLeavesNoGapAndIsNamed) {
    CompositeAdAdapter chain;
    chain.init({Entry("debug"), Entry("foo")});
    // Two entries go in and one adapter comes out. The assertion is fatal because the next line
    // reads index 0.
    ASSERT_EQ(chain._adAdapters.size(), 1u);
    EXPECT_NE(dynamic_cast<DebugAdAdapter*>(chain._adAdapters[0].get()), nullptr);
    EXPECT_TRUE(log.Has("Initialize Ad:debug"));
    EXPECT_TRUE(log.Has("Initialize Ad:foo"));
    EXPECT_TRUE(log.Has("AdAdapter is Null![adID=foo]", engine::LogLevel::Error));
    EXPECT_EQ(chain.GetAdAdapter("debug"), chain._adAdapters[0]);
    EXPECT_EQ(chain.GetAdAdapter("foo"), nullptr);
    // The chain has no configuration of its own and returns null even though it holds a configured
    // adapter. Callers must ask the single adapter instead.
    EXPECT_EQ(chain.getConfig(), nullptr);
}

TEST_F(CompositeAdAdapterTest, ANetworkWhoseSetUpThrowsIsLeftOut) {
    // The script has to be set before init, because the set-up that throws runs inside init.
    FakeAdapter::scripts["alpha"].throws = true;
    CompositeAdAdapter chain;
    chain.init({Entry("alpha"), Entry("beta")});
    ASSERT_EQ(chain._adAdapters.size(), 1u);
    // beta moves up to index 0, so a position in the list is not the position of the entry in the
    // configuration.
    EXPECT_EQ(chain._adAdapters[0]->getConfig()->adID, "beta");
    EXPECT_TRUE(log.Has("AdAdapter init failed![adID=alpha] alpha broke", engine::LogLevel::Error));
}

TEST_F(CompositeAdAdapterTest, AdapterNamesCapitaliseTheFirstLetterOnly) {
    EXPECT_EQ(AdAdapterRegistry::AdapterName("debug"), "DebugAdAdapter");
    // Letters after the first keep their case: lowering the rest would give "ToponAdAdapter", a
    // different registry key. An empty id has no first letter to raise and gives the bare suffix.
    EXPECT_EQ(AdAdapterRegistry::AdapterName("topOn"), "TopOnAdAdapter");
    EXPECT_EQ(AdAdapterRegistry::AdapterName(""), "AdAdapter");
}

// Which networks each operation reaches. alpha serves everything but is never ready;
// beta serves everything and is ready; gamma (a second beta-like entry) only banners.
TEST_F(CompositeAdAdapterTest, FallBackTable) {
    struct Case {
        const char* name;
        std::function<void(CompositeAdAdapter&)> call;
        std::vector<std::string> reached;  // the journal after the call
    };
    // The rows show two patterns. Preloads and hideBanner go to every enabled network, while a
    // show or a readiness question walks the list in order and ends at the first network that
    // takes it. For rewards and interstitials the walk asks for readiness first, so alpha's
    // refusal appears in the journal before beta's show.
    const std::vector<Case> cases = {
        {"preloadReward reaches every reward network",
         [](auto& c) { c.preloadRewardVideoAd(true, nullptr, false); },
         {"alpha: preloadReward", "beta: preloadReward"}},
        {"preloadInterstitial reaches every interstitial network",
         [](auto& c) { c.preloadInterstitialAd(1080, 1920, true, nullptr, true); },
         {"alpha: preloadInterstitial ignoreReady", "beta: preloadInterstitial ignoreReady"}},
        {"hideBanner reaches every banner network",
         [](auto& c) { c.hideBanner(); },
         {"alpha: hideBanner", "beta: hideBanner"}},
        {"showBanner goes to the first banner network",
         [](auto& c) { c.showBannerAd(0, 0, false, nullptr); },
         {"alpha: showBanner"}},
        {"showReward skips the network that is not ready",
         [](auto& c) { c.showRewardVideo(nullptr, "BuyLive"); },
         {"alpha: canShowReward", "beta: canShowReward", "beta: showReward BuyLive"}},
        {"showInterstitial skips the network that is not ready",
         [](auto& c) { c.showInterstitialAd(nullptr, "OverLevel"); },
         {"alpha: canShowInterstitial", "beta: canShowInterstitial",
          "beta: showInterstitial OverLevel"}},
        {"canShowReward stops at the first yes",
         [](auto& c) { EXPECT_TRUE(c.canShowRewardAd()); },
         {"alpha: canShowReward", "beta: canShowReward"}},
        {"showNative goes to the first native network",
         [](auto& c) { c.showNative(1, 2, 3, 4, "Native_GameEnd"); },
         {"alpha: showNative 1,2,3,4"}},
        {"hideNative goes to the first native network",
         [](auto& c) { c.hideNative(); },
         {"alpha: hideNative"}},
        {"showSplash goes to the first splash network (beta only)",
         [](auto& c) { c.showSplash(); },
         {"beta: showSplash"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FakeAdapter::Install({"alpha", "beta"});
        // alpha is first in the chain but refuses both full-screen kinds, so the walk has to pass
        // it. Each row sets this again next to its fresh chain and fakes.
        FakeAdapter::scripts["alpha"].rewardReady = false;
        FakeAdapter::scripts["alpha"].interstitialReady = false;
        AdConfig beta = Entry("beta");
        // Splash is switched on for beta alone. That is why the last row skips alpha although
        // alpha comes first.
        beta.enableSplash = true;
        CompositeAdAdapter chain;
        chain.init({Entry("alpha"), beta});
        // Drops whatever was journalled while the chain was built, so that the comparison sees the
        // calls of this row alone.
        FakeAdapter::journal.clear();
        k.call(chain);
        // Comparing whole lists also checks order and absence: an extra "beta: showBanner" after
        // alpha's would fail the row.
        EXPECT_EQ(FakeAdapter::journal, k.reached);
    }
}

TEST_F(CompositeAdAdapterTest, NothingQualifiesMeansNoCallAndNotReady) {
    AdConfig off = Entry("alpha");
    // The adapter is still built and stays in the chain. It is the cleared flags that keep
    // requests away from it, before it is even asked whether it is ready.
    off.enableReward = off.enableInterstitial = off.enableNative = false;
    CompositeAdAdapter chain;
    chain.init({off});
    FakeAdapter::journal.clear();
    auto listener = std::make_shared<AdShowListener>();
    bool heard = false;
    listener->onCloseListener = [&](const std::string&) { heard = true; };
    chain.showRewardVideo(listener, "BuyLive");
    chain.showNative(0, 0, 1, 1, "x");
    EXPECT_FALSE(chain.canShowRewardAd());
    EXPECT_FALSE(chain.canShowInterstitialAd());
    EXPECT_TRUE(FakeAdapter::journal.empty());
    // With no network to serve it, a show returns without telling the listener. Code that waits
    // for the close callback must ask canShowRewardAd first.
    EXPECT_FALSE(heard);
}

// A debug show closes inside the call; a close handler that rebuilds the caller's
// chain must not pull the list out from under the walk.
TEST_F(CompositeAdAdapterTest, DebugShowClosesInsideTheCallEvenWhenTheChainIsRebuilt) {
    auto chain = std::make_shared<CompositeAdAdapter>();
    AdConfig debug = Entry("debug");
    // Two entries leave one more element to visit when the first show calls back, which is the
    // moment a walk over the live list would go wrong.
    chain->init({debug, debug});
    std::string closedWith;
    auto listener = std::make_shared<AdShowListener>();
    listener->onCloseListener = [&](const std::string& id) {
        closedWith = id;
        // Drops the list's references to the adapters while one of them is still inside its show
        // call. The walk needs its own hold on them to survive this.
        chain->_adAdapters.clear();
        chain->init({Entry("alpha")});
    };
    chain->showInterstitialAd(listener, "OverLevel");
    // Read straight after the call with no clock step between, which shows that the close came
    // from inside the show.
    EXPECT_EQ(closedWith, "debug-interstitial");
    EXPECT_TRUE(log.Has("show debug interstitial ad!"));
    EXPECT_TRUE(log.Has(Event("DebugInterstitial")));
    // The second debug entry was in line too, but one successful show ends the walk.
    EXPECT_EQ(log.CountOf("show debug interstitial ad!"), 1);
}

TEST_F(CompositeAdAdapterTest, DebugAdapterLogLines) {
    DebugAdAdapter debug;
    debug.init("app", "key", Entry("debug"));
    debug.preloadRewardVideoAd(true, nullptr, false);
    debug.preloadInterstitialAd(1, 1, true, nullptr, false);
    debug.showBannerAd(0, 0, false, nullptr);
    debug.hideBanner();
    EXPECT_TRUE(debug.canShowRewardAd());
    EXPECT_TRUE(debug.canShowInterstitialAd());
    // A null listener is allowed for a show, just as it is for the preloads above.
    debug.showRewardVideo(nullptr, "BuyLive");
    debug.showNative(0, 0, 1, 1, "x");
    debug.hideNative();
    debug.showSplash();
    // Checks that each line is present, not its order or count. The streamed text names the
    // missing line when one fails.
    for (const char* line :
         {"init debug ad!", "preload debug reward ad!", "preload debug interstitial ad!",
          "show debug banner!", "hide debug banner!", "canShowRewardAd debug!",
          "canShowInterstitialAd debug!", "show debug reward ad!", "show debug native",
          "hide debug native", "show debug splash"})
        EXPECT_TRUE(log.Has(line)) << line;
    EXPECT_TRUE(log.Has(Event("DebugReward")));
    EXPECT_EQ(debug.getConfig()->adID, "debug");
}

}  // namespace
}  // namespace ad_test
