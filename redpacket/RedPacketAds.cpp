#include "redpacket/RedPacketAds.h"

#include "engine/core/Log.h"
#include "game/seams/LaterParts.h"

namespace redpacket {

void ShowRewardVideo(const std::string& position, const std::function<void()>& onClosed) {
    game_seams::PuzzleADManager::ShowRewardVideo(position, onClosed);
}

void ShowInterstitialWithKey(const std::string& key) {
    engine::Log::Info("ShowInterstitialWithKey " + key + ": no ad chain");
}

void PreloadAds() {
    engine::Log::Info("preloadAD: no ad chain");
}

}  // namespace redpacket
