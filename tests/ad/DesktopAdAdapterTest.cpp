/*
 * Drives the desktop ad adapter against a fake screen and checks what reaches the screen and what
 * the listener hears. The adapter hands the presenter a pair of callbacks when a full-screen ad
 * opens, and the test plays the user by invoking them. Loads must come before reward and
 * interstitial shows, and the presenter is set statically, so it has to be in place before the
 * adapter is used and removed afterwards.
 */
#include <gtest/gtest.h>

#include "ad/DesktopAdAdapter.h"
#include "tests/ad/AdTestSupport.h"

namespace ad_test {
namespace {

// The screen side, closed by hand.
class FakePresenter : public DesktopAdPresenter {
public:
    bool OpenFullScreen(DesktopAdKind k, float seconds, std::function<void()> closed,
                        std::function<void()> clicked) override {
        // A second ad is refused while one is open, and the callbacks of the first stay untouched.
        if (open) return false;
        open = true;
        kind = k;
        countdown = seconds;
        onClosed = std::move(closed);
        onClicked = std::move(clicked);
        return true;
    }
    bool IsFullScreenOpen() const override { return open; }
    // An empty string stands for no banner, so the tests can check position and visibility with
    // one field.
    void ShowBanner(bool top) override { banner = top ? "top" : "bottom"; }
    void HideBanner() override { banner.clear(); }
    void ShowNative(float l, float t, float w, float h) override {
        native = engine::Rect{l, t, w, h};
    }
    void HideNative() override { native.reset(); }
    void Close() {
        // The screen counts as free before the callback runs, so a handler may open the next ad at
        // once. The exchange empties onClosed first: the handler runs once per ad, and a handler
        // stored by that next ad is not wiped afterwards.
        open = false;
        if (auto f = std::exchange(onClosed, nullptr)) f();
    }

    bool open = false;
    DesktopAdKind kind = DesktopAdKind::Splash;
    float countdown = 0;
    std::function<void()> onClosed, onClicked;
    std::string banner;
    std::optional<engine::Rect> native;
};

class DesktopAdAdapterTest : public AdWorld {
protected:
    void SetUp() override {
        // The adapter keeps a pointer to a member of this fixture in static state. TearDown must
        // set it back to null, or it would dangle once the fixture is gone.
        DesktopAdAdapter::SetPresenter(&screen);
        adapter.init("app", "key", Entry("desktop"));
    }
    void TearDown() override { DesktopAdAdapter::SetPresenter(nullptr); }

    // A listener that writes what it hears.
    ShowListenerPtr Recording() {
        // Each event becomes one string in a shared list, so order across different callbacks can
        // be compared. The lambdas capture the fixture and must not be called after it ends.
        auto l = std::make_shared<AdShowListener>();
        l->onAdShowListener = [this](const std::string& id) { heard.push_back("shown " + id); };
        l->onCompleteListener = [this](const std::string& id) {
            heard.push_back("completed " + id);
        };
        l->onCloseListener = [this](const std::string& id) { heard.push_back("closed " + id); };
        l->onErrorListener = [this](const std::string& id, const std::string&) {
            heard.push_back("error " + id);
        };
        l->onAdClickedListener = [this](const std::string& id) {
            heard.push_back("clicked " + id);
        };
        return l;
    }

    FakePresenter screen;
    DesktopAdAdapter adapter;
    std::vector<std::string> heard;
};

TEST_F(DesktopAdAdapterTest, ARewardVideoReportsShownCompletedClosedInThatOrder) {
    EXPECT_FALSE(adapter.canShowRewardAd());
    adapter.preloadRewardVideoAd(true, nullptr, false);
    ASSERT_TRUE(adapter.canShowRewardAd());
    adapter.showRewardVideo(Recording(), "BuyLive");
    EXPECT_EQ(screen.kind, DesktopAdKind::Reward);
    EXPECT_FLOAT_EQ(screen.countdown, DesktopAdAdapter::kRewardCountdown);
    // Only the opening is reported so far; completion waits for the screen to be closed.
    EXPECT_EQ(heard, std::vector<std::string>{"shown desktop-reward"});
    EXPECT_FALSE(adapter.canShowRewardAd());  // the one load was used
    // A click is passed on without ending the ad. It lands between shown and completed because it
    // happens while the ad is open.
    screen.onClicked();
    screen.Close();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"shown desktop-reward", "clicked desktop-reward",
                                        "completed desktop-reward", "closed desktop-reward"}));
}

TEST_F(DesktopAdAdapterTest, AnInterstitialHasTheShorterCountdownAndNoCompletion) {
    adapter.preloadInterstitialAd(1080, 1920, true, nullptr, false);
    adapter.showInterstitialAd(Recording(), "OverLevel");
    EXPECT_EQ(screen.kind, DesktopAdKind::Interstitial);
    EXPECT_FLOAT_EQ(screen.countdown, DesktopAdAdapter::kInterstitialCountdown);
    screen.Close();
    EXPECT_EQ(heard, (std::vector<std::string>{"shown desktop-interstitial",
                                               "closed desktop-interstitial"}));
}

TEST_F(DesktopAdAdapterTest, NothingLoadedOrNoScreenMeansAnError) {
    // The adapter reports the error itself and never opens the screen. The listener hears neither
    // shown nor closed.
    adapter.showRewardVideo(Recording(), "BuyLive");
    EXPECT_EQ(heard, std::vector<std::string>{"error desktop-reward"});
    EXPECT_FALSE(screen.open);

    // While one ad is up, no other is ready.
    adapter.preloadRewardVideoAd(true, nullptr, false);
    adapter.preloadInterstitialAd(1, 1, true, nullptr, false);
    adapter.showInterstitialAd(nullptr, "OverLevel");
    // The reward is loaded, but the open interstitial holds the screen. After Close the same load
    // counts again without a new preload, so being blocked does not use it up.
    EXPECT_FALSE(adapter.canShowRewardAd());
    screen.Close();
    EXPECT_TRUE(adapter.canShowRewardAd());

    DesktopAdAdapter::SetPresenter(nullptr);
    // The load is still unused here, yet without a presenter the answer is no: readiness needs
    // both a load and a screen.
    EXPECT_FALSE(adapter.canShowRewardAd());
    auto load = std::make_shared<AdLoadListener>();
    std::string failed;
    load->onErrorListener = [&](const std::string& id, const std::string&) { failed = id; };
    // With no screen a preload fails through its own load listener, and does so before the call
    // returns, since the id is read on the next line.
    adapter.preloadInterstitialAd(1, 1, true, load, true);
    EXPECT_EQ(failed, "desktop-interstitial");
}

TEST_F(DesktopAdAdapterTest, BannerNativeAndSplashGoToTheScreen) {
    adapter.showBannerAd(0, 0, false, Recording());
    // The third argument of showBannerAd selects the top, so false places the banner at the
    // bottom.
    EXPECT_EQ(screen.banner, "bottom");
    adapter.hideBanner();
    EXPECT_EQ(screen.banner, "");
    adapter.showNative(240, 810, 600, 300, "Native_GameEnd");
    ASSERT_TRUE(screen.native);
    EXPECT_FLOAT_EQ(screen.native->x, 240);
    adapter.hideNative();
    EXPECT_FALSE(screen.native);
    // Unlike the reward and the interstitial, the splash opens without a preload.
    adapter.showSplash();
    EXPECT_EQ(screen.kind, DesktopAdKind::Splash);
    adapter.showSplash();  // never over another ad
    EXPECT_TRUE(screen.open);
}

}  // namespace
}  // namespace ad_test
