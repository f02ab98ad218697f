#pragma once
// One advertising network as the ad chain sees it. Listeners are shared because a
// network may report long after the call that started a load or a show.
#include <memory>
#include <string>

#include "ad/AdLoadListener.h"
#include "ad/AdShowListener.h"
#include "config/AdConfig.h"

namespace MorvikGames::ad {

using Config::AdConfig;
using LoadListenerPtr = std::shared_ptr<AdLoadListener>;
using ShowListenerPtr = std::shared_ptr<AdShowListener>;

class IAdAdapter {
public:
    virtual ~IAdAdapter() = default;

    // Sets the network up with the entry's ids and keeps the entry.
    virtual void init(const std::string& appID, const std::string& appKey,
                      const AdConfig& config) = 0;
    // With isIgnoreReady, loads even when one is ready.
    virtual void preloadRewardVideoAd(bool vertical, LoadListenerPtr listener,
                                      bool isIgnoreReady) = 0;
    virtual void preloadInterstitialAd(int width, int height, bool vertical,
                                       LoadListenerPtr listener, bool isIgnoreReady) = 0;
    virtual void hideBanner() = 0;
    // `listener` may be null.
    virtual void showBannerAd(int width, int height, bool showAtTop, ShowListenerPtr listener) = 0;
    // `position` names the game moment for reporting.
    virtual void showInterstitialAd(ShowListenerPtr listener, const std::string& position) = 0;
    virtual void showRewardVideo(ShowListenerPtr listener, const std::string& position) = 0;
    virtual bool canShowRewardAd() = 0;
    virtual bool canShowInterstitialAd() = 0;
    // A screen rectangle in pixels, origin top-left.
    virtual void showNative(float x, float y, float width, float height,
                            const std::string& position) = 0;
    virtual void hideNative() = 0;
    virtual void showSplash() = 0;
    // The entry the adapter was set up with; null for adapters that have none.
    virtual const AdConfig* getConfig() const = 0;
};

}  // namespace MorvikGames::ad
