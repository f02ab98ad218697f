/*
 * Plays ads through the overlay in the real main scene and follows the result back into the game.
 * Chain sets up a single network, windows or AdManager then ask for an ad, and the overlay shows
 * it. The desktop network makes the player wait and close the ad, while the debug one pays
 * immediately. Chain has to run before an ad is requested, since the chosen network decides which
 * of these happens.
 */
#include <gtest/gtest.h>

#include "ad/AdManager.h"
#include "ad/DesktopAdAdapter.h"
#include "config/IdiomConfig.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Settings.h"
#include "game/LivesSystem.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/windows/BuyLivesWindow.h"
#include "ui/windows/BuyPropsWindow.h"
#include "ui/windows/DesktopAdOverlay.h"
#include "ui/windows/GameEndWindow.h"

using engine::Settings;
using MorvikGames::ad::AdManager;
using MorvikGames::Config::AdConfig;
using MorvikGames::Config::IdiomConfig;

namespace {

// The real main scene with the ad chain built as the configuration builds it.
class DesktopAdOverlayTest : public game_test::MainSceneFixture {
protected:
    // Builds a chain of one entry, so no second network can step in. Every format is enabled, but
    // the re-enter ad is off so that it cannot open an ad the test did not ask for.
    void Chain(const std::string& adID) {
        AdConfig entry;
        entry.adID = adID;
        entry.enableReward = entry.enableInterstitial = entry.enableBanner = true;
        entry.enableNative = true;
        entry.enableReenterAd = false;
        entry.rewardID = adID + "-reward";
        entry.interstitialID = adID + "-interstitial";
        AdManager::Instance()->InitAd({entry}, std::make_shared<IdiomConfig>());
    }
    DesktopAdOverlay* Overlay() { return world.FindObjectOfType<DesktopAdOverlay>(); }
    // Asks for activeInHierarchy because the button counts as shown only while its parents are
    // active too.
    bool CloseShown() { return Overlay()->closeButton->gameObject()->activeInHierarchy(); }
    BuyLivesWindow* LivesWindow() {
        return dynamic_cast<BuyLivesWindow*>(ShownWindow(WindowType::BuyLivesWindow));
    }
};

// The reward is tied to closing the ad, not to the countdown running out: lives stay at 3 until
// the close button is tapped.
TEST_F(DesktopAdOverlayTest, AVideoCountsDownThenOneTapOnCloseRefillsTheLives) {
    Chain("desktop");
    Settings::SetInt("num_lives", 3);
    OpenWindow(WindowType::BuyLivesWindow);
    BuyLivesWindow* w = LivesWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Click(w->ADRecover));

    DesktopAdOverlay* ads = Overlay();
    ASSERT_TRUE(ads->IsFullScreenOpen());
    EXPECT_TRUE(ads->screen->activeInHierarchy());
    EXPECT_EQ(ads->countdown->text, "5 秒后可关闭");
    EXPECT_FALSE(CloseShown());
    // The ad covers the window: a second press reaches the ad, not the button.
    Click(w->ADRecover);
    Wait(4.0);
    EXPECT_EQ(ads->countdown->text, "1 秒后可关闭");
    // Brings the total to 4.9 s, just before the five-second limit; the next wait of 0.2 s passes
    // it at 5.1 s.
    Wait(0.9);
    EXPECT_FALSE(CloseShown());
    EXPECT_EQ(Settings::GetInt("num_lives"), 3);
    Wait(0.2);
    ASSERT_TRUE(CloseShown());
    EXPECT_FALSE(ads->countdown->gameObject()->activeInHierarchy());

    ASSERT_TRUE(Click(ads->closeButton));
    EXPECT_FALSE(ads->IsFullScreenOpen());
    EXPECT_FALSE(ads->screen->activeInHierarchy());
    // Checked before any further wait, so the refill must happen within the click itself.
    EXPECT_EQ(Settings::GetInt("num_lives"), GameplayConstants::MaxLives);
    Wait(0.6);  // the window's closing animation
    EXPECT_EQ(LivesWindow(), nullptr);
    EXPECT_EQ(Settings::GetInt("rewardAdTimes"), 1);
}

TEST_F(DesktopAdOverlayTest, TheDebugNetworkPaysAtOnce) {
    Chain("debug");
    OpenWindow(WindowType::BuyPropsWindow);
    auto* w = dynamic_cast<BuyPropsWindow*>(ShownWindow(WindowType::BuyPropsWindow));
    ASSERT_NE(w, nullptr);
    const int before = Settings::GetInt(GameplayConstants::TipsKey);
    // No wait follows: the hint must be granted during the click, without the full-screen ad ever
    // opening.
    ASSERT_TRUE(Click(w->adBuyBtn));
    EXPECT_EQ(Settings::GetInt(GameplayConstants::TipsKey), before + 1);
    EXPECT_FALSE(Overlay()->IsFullScreenOpen());
}

// Leaving a finished level shows the level-end interstitial (due at once before the
// configuration sets an interval) and the native area over the window's slot.
TEST_F(DesktopAdOverlayTest, TheLevelEndShowsAnInterstitialAndANativeArea) {
    Chain("desktop");
    // The banner is put up first so that the test can see it give way to the native area and come
    // back afterwards.
    AdManager::Instance()->showBannerAd();
    EnterLevel();
    SolveLevel();
    auto* end = dynamic_cast<GameEndWindow*>(ShownWindow(WindowType::GameEndWindow));
    ASSERT_NE(end, nullptr);
    DesktopAdOverlay* ads = Overlay();
    ASSERT_TRUE(ads->native->activeInHierarchy());
    EXPECT_FALSE(ads->banner->activeInHierarchy());  // put aside under the native area
    // Both rectangles are taken in world space because the slot and the ad area belong to
    // different parents; 1.5 units of difference are allowed.
    const engine::Rect slot = end->native->transform().WorldRect();
    const engine::Rect drawn = ads->native->transform().WorldRect();
    EXPECT_NEAR(drawn.x, slot.x, 1.5f);
    EXPECT_NEAR(drawn.y, slot.y, 1.5f);
    EXPECT_NEAR(drawn.width, slot.width, 1.5f);
    EXPECT_NEAR(drawn.height, slot.height, 1.5f);

    // One click has three effects: the native area goes, the banner returns and the interstitial
    // opens.
    ASSERT_TRUE(Click(end->Next));
    EXPECT_FALSE(ads->native->activeInHierarchy());
    EXPECT_TRUE(ads->banner->activeInHierarchy());
    ASSERT_TRUE(ads->IsFullScreenOpen());
    EXPECT_EQ(ads->countdown->text, "3 秒后可关闭");
    // The interstitial can be closed after 3 s, against 5 s for the reward video.
    Wait(3.1);
    ASSERT_TRUE(Click(ads->closeButton));
    EXPECT_FALSE(ads->IsFullScreenOpen());
    EXPECT_EQ(Settings::GetInt("InterstitialShowCount"), 1);
}

TEST_F(DesktopAdOverlayTest, TheBannerSitsAtTheBottomAndTakesNoPresses) {
    Chain("desktop");
    AdManager::Instance()->showBannerAd();
    DesktopAdOverlay* ads = Overlay();
    ASSERT_TRUE(ads->banner->activeInHierarchy());
    const engine::Rect strip = ads->banner->transform().WorldRect();
    // The canvas is centred on the origin, so a bottom edge at -960 and a width of 1080 put the
    // strip across the foot of a 1080 x 1920 screen.
    EXPECT_NEAR(strip.y, -960, 1);
    EXPECT_NEAR(strip.width, 1080, 1);
    // The start button still starts the level underneath.
    ASSERT_TRUE(Click(home->start));
    // The level opening proves that the press went past the banner to the button.
    EXPECT_TRUE(PuzzleOpen());
    AdManager::Instance()->hideBanner();
    EXPECT_FALSE(ads->banner->activeInHierarchy());
}

}  // namespace
