/*
 * Rotates preloads through two placement lists, one for reward videos and one for interstitials.
 * The placement form of init fills the lists, gathers the ids of each network into one entry and
 * creates the adapters; LoadNext then takes one placement per call and finds its adapter by adID.
 * Until that init has run the lists are empty and preloads do nothing.
 */
#include "ad/QueueAdAdapter.h"

#include <stdexcept>

#include "ad/AdAdapterRegistry.h"
#include "ad/IQueueAdAdapter.h"

namespace MorvikGames::ad {

namespace {
// The noreturn mark lets the operations below that have a result end without a return statement.
[[noreturn]] void NotImplemented(const char* operation) {
    throw std::logic_error(std::string("QueueAdAdapter.") + operation + ": not implemented");
}

void AppendId(std::string& ids, const std::string& id) {
    // Adding "a" and then "b" gives "a,b", with no leading comma.
    ids += ids.empty() ? id : "," + id;
}
}  // namespace

void QueueAdAdapter::init(int interstitialCache, int rewardCache,
                          const std::vector<AdPlacementConfig>& placementConfigs) {
    interstitialCacheSize = interstitialCache;
    rewardCacheSize = rewardCache;
    // Networks keep the order in which they are first seen.
    std::vector<AdConfig> networks;
    // The returned reference points into the vector and may dangle once a later call adds a
    // network, so use it only within one placement's turn.
    auto networkOf = [&networks](const std::string& adID) -> AdConfig& {
        for (AdConfig& c : networks)
            if (c.adID == adID) return c;
        AdConfig fresh;
        fresh.adID = adID;
        networks.push_back(fresh);
        return networks.back();
    };
    for (const AdPlacementConfig& placement : placementConfigs) {
        AdConfig& network = networkOf(placement.adID);
        // Any type other than REWARD_AD is filed as an interstitial.
        if (placement.type == AdType::REWARD_AD) {
            rewardConfigs.push_back(placement);
            // A repeated placement id replaces its entry here but stays twice in the list above,
            // so it gets two turns in the rotation.
            _rewardInstances[placement.placementID] = {placement, false, false};
            AppendId(network.rewardID, placement.placementID);
            network.enableReward = true;
        } else {
            interstitialConfigs.push_back(placement);
            _interstitialInstances[placement.placementID] = {placement, false, false};
            AppendId(network.interstitialID, placement.placementID);
            network.enableInterstitial = true;
        }
    }
    // Runs after all placements are read, so each adapter is created with its full id lists. A
    // network for which no adapter is created is left out of the map.
    for (const AdConfig& network : networks)
        if (auto adapter = AdAdapterRegistry::CreateFor(network))
            _adAdapters[network.adID] = adapter;
}

void QueueAdAdapter::LoadNext(const std::vector<AdPlacementConfig>& configs, int& index,
                              const LoadListenerPtr& listener) {
    // Also stops an empty list, which would otherwise make the remainder below divide by zero.
    if (index < 0 || index >= static_cast<int>(configs.size())) return;
    const AdPlacementConfig& placement = configs[static_cast<size_t>(index)];
    auto it = _adAdapters.find(placement.adID);
    if (it != _adAdapters.end())
        if (auto* queue = dynamic_cast<IQueueAdAdapter*>(it->second.get())) {
            // The list's address decides the ad kind, so callers must pass the member itself and
            // not a copy.
            if (&configs == &rewardConfigs)
                queue->preloadRewardVideoAd(placement.placementID, listener);
            else
                queue->preloadInterstitialAd(placement.placementID, listener);
        }
    // Moves on even when no adapter took the placement, so one absent network cannot stall the
    // rotation. Three placements give 0, 1, 2, 0.
    index = (index + 1) % static_cast<int>(configs.size());
}

void QueueAdAdapter::preloadRewardVideoAd(bool, LoadListenerPtr listener, bool) {
    LoadNext(rewardConfigs, currentRewardLoadIndex, listener);
}

void QueueAdAdapter::preloadInterstitialAd(int, int, bool, LoadListenerPtr listener, bool) {
    LoadNext(interstitialConfigs, currentInterstitialLoadIndex, listener);
}

// This and the next three operations return quietly, without calling a listener, whereas the ones
// after them throw.
void QueueAdAdapter::init(const std::string&, const std::string&, const AdConfig&) {}
void QueueAdAdapter::hideBanner() {}
void QueueAdAdapter::showBannerAd(int, int, bool, ShowListenerPtr) {}
void QueueAdAdapter::showInterstitialAd(ShowListenerPtr, const std::string&) {}

void QueueAdAdapter::showRewardVideo(ShowListenerPtr, const std::string&) {
    NotImplemented("showRewardVideo");
}
bool QueueAdAdapter::canShowRewardAd() {
    NotImplemented("canShowRewardAd");
}
bool QueueAdAdapter::canShowInterstitialAd() {
    NotImplemented("canShowInterstitialAd");
}
void QueueAdAdapter::showNative(float, float, float, float, const std::string&) {
    NotImplemented("showNative");
}
void QueueAdAdapter::hideNative() {
    NotImplemented("hideNative");
}
void QueueAdAdapter::showSplash() {
    NotImplemented("showSplash");
}
// Throws where other adapters without an entry return null, so a null test alone is not enough for
// the caller.
const AdConfig* QueueAdAdapter::getConfig() const {
    NotImplemented("getConfig");
}

}  // namespace MorvikGames::ad
