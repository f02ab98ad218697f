#pragma once
// Spreads loads over placements of several networks: each preload asks the next
// placement in turn. Showing and readiness are not offered; those operations throw
// std::logic_error ("not implemented"), which a caller can catch.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ad/AdPlacementConfig.h"
#include "ad/IAdAdapter.h"

namespace MorvikGames::ad {

class QueueAdAdapter : public IAdAdapter {
public:
    int interstitialCacheSize = 0;
    int rewardCacheSize = 0;
    std::map<std::string, std::shared_ptr<IAdAdapter>> _adAdapters;
    std::map<std::string, AdPlacementInstance> _rewardInstances;
    std::map<std::string, AdPlacementInstance> _interstitialInstances;
    std::vector<AdPlacementConfig> rewardConfigs;
    std::vector<AdPlacementConfig> interstitialConfigs;
    int currentRewardLoadIndex = 0;
    int currentInterstitialLoadIndex = 0;

    // Groups the placements into one entry per network and creates each network's
    // adapter by name.
    void init(int interstitialCacheSize, int rewardCacheSize,
              const std::vector<AdPlacementConfig>& placementConfigs);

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
    const AdConfig* getConfig() const override;

private:
    // Hands the placement at `index` to its network and moves the index on (round-robin).
    void LoadNext(const std::vector<AdPlacementConfig>& configs, int& index,
                  const LoadListenerPtr& listener);
};

}  // namespace MorvikGames::ad
