/*
 * Makes several adapters look like one. Adapters keep the order of the configuration entries, and
 * that order is their priority. Each operation first picks the adapters whose entry enables that
 * kind of ad: preloads go to all of them, an interstitial or reward show goes to the first that is
 * ready, and banner, native and splash shows go to the first enabled one without asking whether it
 * is ready.
 */
#include "ad/CompositeAdAdapter.h"

#include "ad/AdAdapterRegistry.h"

namespace MorvikGames::ad {

void CompositeAdAdapter::init(const std::vector<AdConfig>& adConfigs) {
    // An entry without a usable adapter is left out and the rest move up. Adapters are appended,
    // so a second call would extend the chain, not replace it.
    for (const AdConfig& config : adConfigs)
        if (auto adapter = AdAdapterRegistry::CreateFor(config)) _adAdapters.push_back(adapter);
}

std::shared_ptr<IAdAdapter> CompositeAdAdapter::GetAdAdapter(const std::string& adID) const {
    for (const auto& adapter : _adAdapters) {
        const AdConfig* config = adapter->getConfig();
        // With duplicate ids the earliest entry wins; an adapter without a configuration can't
        // match.
        if (config && config->adID == adID) return adapter;
    }
    return nullptr;
}

// Does nothing, because the chain has no entry of its own and is filled by the list form of init.
void CompositeAdAdapter::init(const std::string&, const std::string&, const AdConfig&) {}

std::vector<std::shared_ptr<IAdAdapter>> CompositeAdAdapter::With(bool AdConfig::*flag) const {
    std::vector<std::shared_ptr<IAdAdapter>> out;
    for (const auto& adapter : _adAdapters) {
        const AdConfig* config = adapter->getConfig();
        // The flag is a pointer to a bool member, so one loop serves every kind of ad. It is read
        // at each call, not cached.
        if (config && config->*flag) out.push_back(adapter);
    }
    return out;
}

std::shared_ptr<IAdAdapter> CompositeAdAdapter::FirstWith(bool AdConfig::*flag) const {
    auto all = With(flag);
    return all.empty() ? nullptr : all.front();
}

void CompositeAdAdapter::preloadRewardVideoAd(bool vertical, LoadListenerPtr listener,
                                              bool isIgnoreReady) {
    // All adapters share the one listener, so it can be told of several results for a single
    // request.
    for (const auto& adapter : With(&AdConfig::enableReward))
        adapter->preloadRewardVideoAd(vertical, listener, isIgnoreReady);
}

void CompositeAdAdapter::preloadInterstitialAd(int width, int height, bool vertical,
                                               LoadListenerPtr listener, bool isIgnoreReady) {
    for (const auto& adapter : With(&AdConfig::enableInterstitial))
        adapter->preloadInterstitialAd(width, height, vertical, listener, isIgnoreReady);
}

void CompositeAdAdapter::hideBanner() {
    // Hides on every enabled adapter, although showBannerAd uses only the first.
    for (const auto& adapter : With(&AdConfig::enableBanner)) adapter->hideBanner();
}

void CompositeAdAdapter::showBannerAd(int width, int height, bool showAtTop,
                                      ShowListenerPtr listener) {
    if (auto adapter = FirstWith(&AdConfig::enableBanner))
        adapter->showBannerAd(width, height, showAtTop, listener);
}

void CompositeAdAdapter::showInterstitialAd(ShowListenerPtr listener, const std::string& position) {
    // With the first adapter not ready and the next two ready, the second shows and the third
    // isn't asked. If none is ready, nothing is shown and the listener hears nothing.
    for (const auto& adapter : With(&AdConfig::enableInterstitial))
        if (adapter->canShowInterstitialAd()) {
            adapter->showInterstitialAd(listener, position);
            return;
        }
}

void CompositeAdAdapter::showRewardVideo(ShowListenerPtr listener, const std::string& position) {
    for (const auto& adapter : With(&AdConfig::enableReward))
        if (adapter->canShowRewardAd()) {
            adapter->showRewardVideo(listener, position);
            return;
        }
}

bool CompositeAdAdapter::canShowRewardAd() {
    // Same order and test as showRewardVideo, stopping at the first adapter that is ready.
    for (const auto& adapter : With(&AdConfig::enableReward))
        if (adapter->canShowRewardAd()) return true;
    return false;
}

bool CompositeAdAdapter::canShowInterstitialAd() {
    for (const auto& adapter : With(&AdConfig::enableInterstitial))
        if (adapter->canShowInterstitialAd()) return true;
    return false;
}

void CompositeAdAdapter::showNative(float x, float y, float width, float height,
                                    const std::string& position) {
    if (auto adapter = FirstWith(&AdConfig::enableNative))
        adapter->showNative(x, y, width, height, position);
}

void CompositeAdAdapter::hideNative() {
    // Picks by the same rule as showNative, so both reach the same adapter while the flags stay
    // unchanged.
    if (auto adapter = FirstWith(&AdConfig::enableNative)) adapter->hideNative();
}

void CompositeAdAdapter::showSplash() {
    if (auto adapter = FirstWith(&AdConfig::enableSplash)) adapter->showSplash();
}

}  // namespace MorvikGames::ad
