#pragma once
// The ad chain: one adapter per configured network, in configuration order, with the
// fall-back rules between them. Every walk runs over a copy of the list, since a
// show may call back into code that rebuilds the chain.
#include <memory>
#include <vector>

#include "ad/IAdAdapter.h"

namespace MorvikGames::ad {

class CompositeAdAdapter : public IAdAdapter {
public:
    std::vector<std::shared_ptr<IAdAdapter>> _adAdapters;

    // Builds the chain; an entry whose adapter is not registered is left out.
    void init(const std::vector<AdConfig>& adConfigs);
    // The first adapter whose entry names `adID`, or null.
    std::shared_ptr<IAdAdapter> GetAdAdapter(const std::string& adID) const;

    // The chain is built from a list, so the single-entry form does nothing.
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
    const AdConfig* getConfig() const override { return nullptr; }

private:
    // Adapters whose entry has `flag` set, in chain order.
    std::vector<std::shared_ptr<IAdAdapter>> With(bool AdConfig::*flag) const;
    std::shared_ptr<IAdAdapter> FirstWith(bool AdConfig::*flag) const;
};

}  // namespace MorvikGames::ad
