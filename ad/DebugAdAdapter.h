#pragma once
// Stands in for a network during development: always ready, and a show completes at
// once (the close notification arrives inside the show call).
#include "ad/IAdAdapter.h"

namespace MorvikGames::ad {

class DebugAdAdapter : public IAdAdapter {
public:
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
};

}  // namespace MorvikGames::ad
