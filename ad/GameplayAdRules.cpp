/*
 * Decides when a level-end ad is due and which kind it is, using a counter and an interval held in
 * GameplayConstants. CPADCount raises the counter, compares it with the interval, and after an ad
 * attempt recomputes the interval and starts counting again. A change in balance therefore reaches
 * the interval only at that point or through a direct UpdateCpLevelInterval call.
 */
#include "ad/GameplayAdRules.h"

#include <exception>

#include "ad/AdManager.h"
#include "ad/PuzzleADManager.h"
#include "config/GameConfigHelper.h"
#include "config/GameplayConstants.h"
#include "config/IdiomConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "tracking/DataTrackingManager.h"

using engine::Log;
using engine::Settings;
using MorvikGames::ad::AdManager;
using MorvikGames::Config::GameConfigHelper;
using MorvikGames::Config::IdiomConfig;

namespace {
// Never returns null: without a loaded configuration the callers read IdiomConfig's defaults.
std::shared_ptr<const IdiomConfig> CurrentConfig() {
    auto config = GameConfigHelper::GetConfig<IdiomConfig>();
    return config ? config : std::make_shared<const IdiomConfig>();
}
}  // namespace

float GameplayAdRules::PlayerMoney() {
    if (getPlayerMoney) return getPlayerMoney();
    if (!GameplayConstants::isOpenRedEnvelope) return 0;
    const std::string player = Settings::GetString("PlayerId", "0");
    return Settings::GetFloat(player + "PlayerMoney", 0);
}

void GameplayAdRules::UpdateCpLevelInterval() {
    auto config = CurrentConfig();
    GameplayConstants::cpLevelInterval = PlayerMoney() >= GameplayConstants::thresholdInterval
                                             ? config->cpThresholdLevelIntervalMin
                                             : config->cpThresholdLevelIntervalMax;
}

void GameplayAdRules::CPADCount() {
    GameplayConstants::currCPTime += 1;
    // With an interval of 3 and a count starting at 0, two levels return here and the third goes
    // on to an ad.
    if (GameplayConstants::currCPTime < GameplayConstants::cpLevelInterval) return;
    const bool rich = PlayerMoney() >= GameplayConstants::thresholdInterval;
    // A higher probabilityInterval makes the video rarer, since the draw has to exceed it. A
    // balance below the threshold always leads to the interstitial.
    const bool video = rich && engine::Random::Value() > GameplayConstants::probabilityInterval;
    if (video) {
        if (PuzzleADManager* rewards = PuzzleADManager::Instance())
            rewards->ShowRewardVideo(kLevelEndPosition, nullptr);
    } else if (AdManager* ads = AdManager::Instance()) {
        ads->ShowInterstitialWithKey(nullptr, kLevelEndPosition);
    }
    Log::Info("IntervalSHow");
    UpdateCpLevelInterval();
    // Reset whether or not an ad appeared, so a missed one waits for another full interval.
    GameplayConstants::currCPTime = 0;
}

void GameplayAdRules::preloadAD() {
    try {
        if (AdManager* ads = AdManager::Instance()) ads->preloadAd(false);
    } catch (...) {
        Log::Error("==preloadADIngoreReady===Error");
        throw;
    }
}

void GameplayAdRules::trackMLP(
    MLPKEY eventKey, bool isNew,
    const std::optional<std::map<std::string, std::string>>& parameters) {
    try {
        const std::string name = MLPKEYName(eventKey);
        if (name.empty() || !CurrentConfig()->OpenMLP) return;
        if (isNew) {
            if (Settings::GetInt(name, 0) == 1) return;
            // Marked before sending, so a failed send is not repeated. Events stopped by OpenMLP
            // above leave no mark and can still go out later.
            Settings::SetInt(name, 1);
        }
        if (auto* tracking = DataTrackingManager::Instance())
            tracking->trackEvent(name, parameters, std::nullopt);
    } catch (...) {
        Log::Error("=========trackMLPError============");
    }
}
