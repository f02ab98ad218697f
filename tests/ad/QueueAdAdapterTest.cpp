/*
 * Checks the adapter that spreads ad loads over a list of placements belonging to several
 * networks. Its init groups the placements into one configuration entry per network and creates
 * each adapter through the registry; every preload then goes to the next placement of its type.
 * Recording adapters registered here write down which network and placement each load reached.
 * Several operations are not supported by the queue and throw, which the last test pins down.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ad/IQueueAdAdapter.h"
#include "ad/QueueAdAdapter.h"
#include "tests/ad/AdTestSupport.h"

namespace ad_test {
namespace {

// A network with the per-placement form; records which placement each load asked for.
class PlacementAdapter : public FakeAdAdapter, public IQueueAdAdapter {
public:
    // Static because the registry creates the adapters and the tests hold none of them. One list
    // for all networks also keeps the order between networks visible, but it has to be cleared for
    // each test.
    static inline std::vector<std::string> loads;
    bool canShowReward(const std::string&) override { return true; }
    bool canShowInterstitial(const std::string&) override { return true; }
    // Declaring this overload hides the inherited ones of the same name, so the using declarations
    // below bring those back into reach.
    void preloadRewardVideoAd(const std::string& id, LoadListenerPtr) override {
        // The network's id and the placement are joined, as in "alpha/C", because one network can
        // own several placements.
        loads.push_back(entry.adID + "/" + id);
    }
    void preloadInterstitialAd(const std::string& id, LoadListenerPtr) override {
        loads.push_back(entry.adID + "/" + id);
    }
    void showInterstitialAd(const std::string&, ShowListenerPtr, const std::string&) override {}
    void showRewardVideo(const std::string&, ShowListenerPtr, const std::string&) override {}
    using FakeAdAdapter::preloadInterstitialAd;
    using FakeAdAdapter::preloadRewardVideoAd;
    using FakeAdAdapter::showInterstitialAd;
    using FakeAdAdapter::showRewardVideo;
};

class QueueAdAdapterTest : public AdWorld {
protected:
    void SetUp() override {
        // No ordinary fakes are installed. The two networks are registered by hand instead, since
        // they need the per-placement interface.
        FakeAdAdapter::Install({});
        PlacementAdapter::loads.clear();
        for (const char* id : {"alpha", "beta"})
            AdAdapterRegistry::Register(AdAdapterRegistry::AdapterName(id),
                                        [] { return std::make_shared<PlacementAdapter>(); });
    }
    void TearDown() override {
        // These are the names AdapterName gives for "alpha" and "beta". The registry outlives the
        // test, so a forgotten name would hand later tests the recording adapter.
        AdAdapterRegistry::Unregister("AlphaAdAdapter");
        AdAdapterRegistry::Unregister("BetaAdAdapter");
    }
};

TEST_F(QueueAdAdapterTest, LoadsGoRoundRobinOverThePlacements) {
    QueueAdAdapter queue;
    queue.init(1, 1,
               {{"alpha", "A", AdType::REWARD_AD},
                {"beta", "B", AdType::REWARD_AD},
                {"alpha", "C", AdType::REWARD_AD},
                {"beta", "I", AdType::INTERSTITIAL}});
    // Three reward placements and four loads: A, B, C, then A again. The interstitial load that
    // follows starts its own list at I, so the two types do not share a position.
    for (int i = 0; i < 4; ++i) queue.preloadRewardVideoAd(true, nullptr, false);
    queue.preloadInterstitialAd(1080, 1920, true, nullptr, false);
    EXPECT_EQ(PlacementAdapter::loads,
              (std::vector<std::string>{"alpha/A", "beta/B", "alpha/C", "alpha/A", "beta/I"}));

    // One derived entry per network, ids joined without a leading comma.
    auto* alpha = dynamic_cast<FakeAdAdapter*>(queue._adAdapters.at("alpha").get());
    ASSERT_NE(alpha, nullptr);
    // alpha owns two of the reward placements, so its one entry carries both ids in list order.
    EXPECT_EQ(alpha->entry.rewardID, "A,C");
    EXPECT_TRUE(alpha->entry.enableReward);
    // A type is enabled only where the network has a placement for it, and alpha has no
    // interstitial.
    EXPECT_FALSE(alpha->entry.enableInterstitial);
    auto* beta = dynamic_cast<FakeAdAdapter*>(queue._adAdapters.at("beta").get());
    EXPECT_EQ(beta->entry.interstitialID, "I");
    EXPECT_TRUE(beta->entry.enableInterstitial);
}

TEST_F(QueueAdAdapterTest, MissingNetworksAndEmptyListsDoNothing) {
    QueueAdAdapter queue;
    queue.init(1, 1, {{"nobody", "X", AdType::REWARD_AD}});
    // The missing network is reported during init, and the queue stays usable.
    EXPECT_TRUE(log.Has("AdAdapter is Null![adID=nobody]", engine::LogLevel::Error));
    queue.preloadRewardVideoAd(true, nullptr, false);         // no adapter: skipped
    // An empty list has no size to wrap a position around, so the queue must return before picking
    // a placement.
    queue.preloadInterstitialAd(1, 1, true, nullptr, false);  // no placements
    EXPECT_TRUE(PlacementAdapter::loads.empty());
    EXPECT_EQ(queue.currentRewardLoadIndex, 0);  // back to 0 after the only placement
}

TEST_F(QueueAdAdapterTest, UnsupportedOperationsThrowACatchableError) {
    QueueAdAdapter queue;
    // The queue was never initialised, so the exception does not depend on its contents. The type
    // matters to callers that catch std::logic_error.
    EXPECT_THROW(queue.showRewardVideo(nullptr, "x"), std::logic_error);
    EXPECT_THROW(queue.canShowRewardAd(), std::logic_error);
    EXPECT_THROW(queue.canShowInterstitialAd(), std::logic_error);
    EXPECT_THROW(queue.showNative(0, 0, 1, 1, "x"), std::logic_error);
    EXPECT_THROW(queue.hideNative(), std::logic_error);
    EXPECT_THROW(queue.showSplash(), std::logic_error);
    EXPECT_THROW(queue.getConfig(), std::logic_error);
    // These three are quiet where the reward calls throw, so a caller gets no sign from them that
    // nothing was shown.
    EXPECT_NO_THROW(queue.showInterstitialAd(nullptr, "x"));
    EXPECT_NO_THROW(queue.showBannerAd(0, 0, false, nullptr));
    EXPECT_NO_THROW(queue.hideBanner());
}

}  // namespace
}  // namespace ad_test
