/*
 * Applies a loaded configuration record to the running game, through optional feature hooks and by
 * copying values into GameplayConstants. Init starts tracking and then asks the configuration
 * manager for a record. A loaded record goes through the ad, red-envelope and parameter steps, a
 * remote one refreshes only the parameters, and a failure merely marks loading as finished.
 */
#include "config/GameConfigManager.h"

#include "config/AppConfig.h"
#include "config/GameConfigHooks.h"
#include "engine/core/Log.h"
#include "config/GameplayConstants.h"

namespace MorvikGames::Config {

using BuildTools::Config::AppConfig;

void GameConfigManager::Init() {
    AppConfig& app = AppConfig::Instance();
    BuildTools::Config::LocalizedConfig localized = app.GetLocalizedConfig(AppConfig::lang());
    auto& hooks = GameConfigHooks::Get();
    // Tracking starts before the configuration is requested, so it does not depend on the load
    // succeeding.
    if (hooks.startTracking) hooks.startTracking(app);
    // Handlers hold a weak handle: the manager outlives this component when it is removed.
    engine::Ref<GameConfigManager> self(this);
    ConfigManager<IdiomConfig>::Instance().Init(
        this, localized.configURL,
        [self](const Record& c) {
            if (auto* s = self.Get()) s->OnConfigLoaded(c);
        },
        [self] {
            if (auto* s = self.Get()) s->OnConfigLoadedFaild();
        },
        nullptr,
        [self](const Record& c) {
            if (auto* s = self.Get()) s->OnRemoteConfigLoad(c);
        });
}

// The record must not be null, as it is dereferenced unchecked. The done flag is set midway: hooks
// called from LoadHandler and initParams already see it as true.
void GameConfigManager::OnConfigLoaded(const Record& config) {
    InitAd(*config);
    InitRedPacket(*config);
    gameConfigManagerLoadDone = true;
    LoadHandler(*config);
    initParams(*config);
}

void GameConfigManager::InitAd(const IdiomConfig& config) {
    // The ad chain needs a first entry; without one, ads stay off and the rest applies.
    if (config.adConfigs.empty()) {
        engine::Log::Error("GameConfig: adConfigs is empty; the ad chain is not built");
        return;
    }
    auto& hooks = GameConfigHooks::Get();
    if (hooks.initAd) hooks.initAd(config.adConfigs, config);
}

// Does nothing unless the record opens the feature and the controller exists. The envelope and
// marquee start before the address check, so an empty address list skips only the last hook.
void GameConfigManager::InitRedPacket(const IdiomConfig& config) {
    auto& hooks = GameConfigHooks::Get();
    if (!config.redPacketConfig.isOpenRedEnvelope) return;
    if (!hooks.hasRedEnvelopeManager || !hooks.hasRedEnvelopeManager()) return;
    if (hooks.initRedEnvelope) hooks.initRedEnvelope(config.redPacketConfig);
    if (hooks.startMarquee) hooks.startMarquee(config.MaxCashLimit);
    if (config.redPacketConfig.redPacketServerUrl.empty()) {
        engine::Log::Error("GameConfig: redPacketServerUrl is empty; no game-server address set");
        return;
    }
    if (hooks.setGameServerUrls) hooks.setGameServerUrls(config.redPacketConfig.redPacketServerUrl);
}

void GameConfigManager::LoadHandler(const IdiomConfig& config) {
    if (config.adConfigs.empty()) return;  // logged by InitAd
    // With a non-empty ad list, the initAd hook has now run twice for this load, so it must
    // tolerate a repeat. The banner comes after it because it needs the chain.
    InitAd(config);
    auto& hooks = GameConfigHooks::Get();
    if (hooks.showBannerAd) hooks.showBannerAd();
}

void GameConfigManager::initParams(const IdiomConfig& config) {
    auto& hooks = GameConfigHooks::Get();
    GameplayConstants::MaxLives = config.MaxLives;
    // Must stay ahead of setAdRuleValues: the recompute works with the thresholds held before this
    // record's values are copied.
    if (hooks.updateCpLevelInterval) hooks.updateCpLevelInterval();
    GameplayConstants::isOpenWheel = config.isOpenWheel;
    GameplayConstants::isOpenRank = config.isOpenRank;
    GameplayConstants::isOpenRedEnvelope = config.redPacketConfig.isOpenRedEnvelope;
    if (hooks.setAdRuleValues)
        hooks.setAdRuleValues(config.thresholdInterval, config.probabilityInterval);
    GameplayConstants::LevelFill = config.LevelFill;
}

// Leaves GameplayConstants and the hooks alone, so the flag means that loading ended, not that it
// succeeded.
void GameConfigManager::OnConfigLoadedFaild() {
    gameConfigManagerLoadDone = true;
}

// Ads and red envelopes are not set up again here.
void GameConfigManager::OnRemoteConfigLoad(const Record& config) {
    initParams(*config);
}

}  // namespace MorvikGames::Config
