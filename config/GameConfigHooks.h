#pragma once
// Calls the configuration controller makes into features built elsewhere (tracking,
// ads, red envelopes, the game server, the ad rules). Each feature fills its hooks at
// start-up; a hook left empty is skipped, so the configuration works on its own.
#include <functional>
#include <string>
#include <vector>

#include "config/AdConfig.h"
#include "config/AppConfig.h"
#include "config/IdiomConfig.h"
#include "config/RedPacketConfig.h"

namespace MorvikGames::Config {

struct GameConfigHooks {
    // DataTrackingManager.Init(appConfig): start the tracking fan-out.
    std::function<void(const BuildTools::Config::AppConfig&)> startTracking;

    // AdManager.InitAd(adConfigs, config): build the ad chain. Never called with an
    // empty list.
    std::function<void(const std::vector<AdConfig>&, const IdiomConfig&)> initAd;
    // AdManager.showBannerAd().
    std::function<void()> showBannerAd;

    // True when the red-envelope controller exists.
    std::function<bool()> hasRedEnvelopeManager;
    // RedEnvelopeManager.Init(redPacketConfig, a new TableRedpacketListener), then Show().
    std::function<void(const RedPacketConfig&)> initRedEnvelope;
    // PaoMaDengManager: cashLimit = limit, then StartShowTips().
    std::function<void(int cashLimit)> startMarquee;
    // GameNetWorkManager.SetUrl(urls): never called with an empty list.
    std::function<void(const std::vector<std::string>&)> setGameServerUrls;

    // GameplayConstants.UpdateCpLevelInterval(): recompute the level-end ad interval
    // (runs before the new threshold below is copied).
    std::function<void()> updateCpLevelInterval;
    // GameplayConstants.thresholdInterval / probabilityInterval = the record's values.
    std::function<void(float thresholdInterval, float probabilityInterval)> setAdRuleValues;

    static GameConfigHooks& Get() {
        static GameConfigHooks hooks;
        return hooks;
    }
};

}  // namespace MorvikGames::Config
