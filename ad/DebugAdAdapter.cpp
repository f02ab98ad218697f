/*
 * Logs each ad request instead of contacting a network, and reports both full-screen kinds as
 * ready whatever was preloaded. The two full-screen shows also send a tracking event and then
 * notify the listener with the ids kept by init, so init has to run before a show for those ids to
 * be the entry's own.
 */
#include "ad/DebugAdAdapter.h"

#include "engine/core/Log.h"
#include "tracking/DataTrackingManager.h"

namespace MorvikGames::ad {

using engine::Log;

void DebugAdAdapter::init(const std::string&, const std::string&, const AdConfig& config) {
    Log::Info("init debug ad!");
    _adConfig = config;
}

// The listener is dropped without onSuccess or onError, so a caller must not wait for a load
// result here.
void DebugAdAdapter::preloadRewardVideoAd(bool, LoadListenerPtr, bool) {
    Log::Info("preload debug reward ad!");
}

void DebugAdAdapter::preloadInterstitialAd(int, int, bool, LoadListenerPtr, bool) {
    Log::Info("preload debug interstitial ad!");
}

void DebugAdAdapter::hideBanner() {
    Log::Info("hide debug banner!");
}

void DebugAdAdapter::showBannerAd(int, int, bool, ShowListenerPtr) {
    Log::Info("show debug banner!");
}

void DebugAdAdapter::showInterstitialAd(ShowListenerPtr listener, const std::string&) {
    Log::Info("show debug interstitial ad!");
    // Without a tracking manager the event is skipped and the show still completes.
    if (auto* tracking = DataTrackingManager::Instance())
        tracking->trackEvent("DebugInterstitial", std::nullopt, std::nullopt);
    if (listener) listener->onClose(_adConfig.interstitialID);
}

void DebugAdAdapter::showRewardVideo(ShowListenerPtr listener, const std::string&) {
    Log::Info("show debug reward ad!");
    if (auto* tracking = DataTrackingManager::Instance())
        tracking->trackEvent("DebugReward", std::nullopt, std::nullopt);
    // Sends onClose without onAdShow or onComplete before it, so only rewards granted on close can
    // be tried out with this adapter.
    if (listener) listener->onClose(_adConfig.rewardID);
}

bool DebugAdAdapter::canShowRewardAd() {
    Log::Info("canShowRewardAd debug!");
    return true;
}

bool DebugAdAdapter::canShowInterstitialAd() {
    Log::Info("canShowInterstitialAd debug!");
    return true;
}

void DebugAdAdapter::showNative(float, float, float, float, const std::string&) {
    Log::Info("show debug native");
}

void DebugAdAdapter::hideNative() {
    Log::Info("hide debug native");
}

void DebugAdAdapter::showSplash() {
    Log::Info("show debug splash");
}

}  // namespace MorvikGames::ad
