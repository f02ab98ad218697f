#include "game/seams/LaterParts.h"

#include "engine/core/Log.h"
#include "ui/TipsManager.h"

namespace game_seams {

void PuzzleADManager::ShowRewardVideo(const std::string& position,
                                      const std::function<void()>& /*onReward*/) {
    ++showRewardVideoCalls;
    lastPosition = position;
    engine::Log::Info("ShowRewardVideo " + position + ": no video available");
    if (TipsManager* tips = TipsManager::Instance()) tips->ShowTips(kNotReadyTip);
}

}  // namespace game_seams
