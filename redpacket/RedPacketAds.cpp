/*
 * Forwards each ad request to the manager behind it. A video or interstitial request is dropped
 * when its manager has no instance, and onClosed is then not called from here.
 */
#include "redpacket/RedPacketAds.h"

#include "ad/AdManager.h"
#include "ad/GameplayAdRules.h"
#include "ad/PuzzleADManager.h"
#include "engine/core/Log.h"

namespace redpacket {

void ShowRewardVideo(const std::string& position, const std::function<void()>& onClosed) {
    if (PuzzleADManager* ads = PuzzleADManager::Instance())
        ads->ShowRewardVideo(position, onClosed);
}

void ShowInterstitialWithKey(const std::string& key) {
    if (auto* ads = MorvikGames::ad::AdManager::Instance())
        ads->ShowInterstitialWithKey(nullptr, key);
}

void PreloadAds() {
    GameplayAdRules::preloadAD();
}

}  // namespace redpacket
