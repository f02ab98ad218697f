#pragma once
// The desktop's own network: house ads drawn by the game. A load is served at once
// from the game's own art; a shown video or interstitial keeps the screen until its
// countdown ends and the player taps close. Callbacks come in a mobile network's
// order: shown, then (reward videos) completed, then closed. Without a presenter
// nothing is ready and shows report an error.
#include <string>

#include "ad/DesktopAdPresenter.h"
#include "ad/IAdAdapter.h"

namespace MorvikGames::ad {

class DesktopAdAdapter : public IAdAdapter {
public:
    static constexpr const char* kClassName = "DesktopAdAdapter";
    static constexpr float kRewardCountdown = 5.0f;  // seconds before close appears
    static constexpr float kInterstitialCountdown = 3.0f;
    static constexpr float kSplashCountdown = 3.0f;

    // The screen side; null when none (the presenter clears itself when it goes).
    static void SetPresenter(DesktopAdPresenter* presenter);
    static DesktopAdPresenter* Presenter();

    AdConfig _adConfig;

    void init(const std::string& appID, const std::string& appKey, const AdConfig& config) override;
    void preloadRewardVideoAd(bool vertical, LoadListenerPtr listener, bool isIgnoreReady) override;
    void preloadInterstitialAd(int width, int height, bool vertical, LoadListenerPtr listener,
                               bool isIgnoreReady) override;
    void hideBanner() override;
    void showBannerAd(int width, int height, bool showAtTop, ShowListenerPtr listener) override;
    void showInterstitialAd(ShowListenerPtr listener, const std::string& position) override;
    void showRewardVideo(ShowListenerPtr listener, const std::string& position) override;
    bool canShowRewardAd() override;
    bool canShowInterstitialAd() override;
    void showNative(float x, float y, float width, float height,
                    const std::string& position) override;
    void hideNative() override;
    void showSplash() override;
    const AdConfig* getConfig() const override { return &_adConfig; }

private:
    // Loads one kind: ready at once when a presenter is there.
    void Load(bool& loaded, const std::string& codeID, const LoadListenerPtr& listener,
              bool isIgnoreReady);
    void Show(DesktopAdKind kind, bool& loaded, const std::string& codeID,
              const ShowListenerPtr& listener, const std::string& position);

    bool rewardLoaded_ = false;
    bool interstitialLoaded_ = false;
};

}  // namespace MorvikGames::ad
