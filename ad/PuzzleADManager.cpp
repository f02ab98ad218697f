/*
 * Answers a request for a reward video with either a show or a tip. With a video ready, the
 * feature's callback and the tracking count are tied to the close event; without one, the run of
 * failures so far selects the tip.
 */
#include "ad/PuzzleADManager.h"

#include "ad/AdManager.h"
#include "config/GameConfigHelper.h"
#include "config/IdiomConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "tracking/DataTrackingManager.h"

using engine::Settings;
using MorvikGames::ad::AdManager;
using MorvikGames::ad::AdShowListener;

namespace {
std::shared_ptr<const MorvikGames::Config::IdiomConfig> CurrentConfig() {
    using MorvikGames::Config::IdiomConfig;
    auto config = MorvikGames::Config::GameConfigHelper::GetConfig<IdiomConfig>();
    return config ? config : std::make_shared<const IdiomConfig>();
}
}  // namespace

void PuzzleADManager::ShowRewardVideo(const std::string& position, std::function<void()> callback) {
    const int count = Settings::GetInt(RewardAdTimesKey, 0);
    AdManager* ads = AdManager::Instance();
    if (ads && ads->canShowRewardAd(true)) {
        failedShowCount = 0;
        auto listener = std::make_shared<AdShowListener>();
        // Captures by value because the close may come after this function has returned. The
        // feature's callback runs before the count is stored.
        listener->onCloseListener = [callback, count](const std::string&) {
            if (callback) callback();
            triggerTracking(count);
        };
        ads->ShowRewardBasedVideoWithKey(listener, position);
        return;
    }
    failedShowCount += 1;
    const char* tip = kRestartTip;
    // With rewardADTipsCount at 3, the first two failures give the network or not-ready tip, and
    // the third and later ones suggest a restart until a ready video resets the run.
    if (failedShowCount < CurrentConfig()->rewardADTipsCount)
        tip =
            engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable
                ? kNoNetworkTip
                : kNotReadyTip;
    engine::Log::Info("ShowRewardVideo " + position + ": no video ready");
    if (showTips) showTips(tip);
}

void PuzzleADManager::triggerTracking(int count) {
    const int n = count + 1;
    Settings::SetInt(RewardAdTimesKey, n);
    // 0 or less in the configuration means the manual start never runs.
    const int every = CurrentConfig()->triggerTrackingIONeedRewardAdNum;
    // With a setting of 5, the 5th, 10th and 15th closed videos pass. Testing every > 0 first
    // keeps the remainder from dividing by zero.
    if (n > 0 && every > 0 && n % every == 0) {
        engine::Log::Info(std::to_string(n));
        if (auto* tracking = DataTrackingManager::Instance()) tracking->trackingIOManualInit();
    }
}
