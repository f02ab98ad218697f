#pragma once
// The game configuration controller: starts tracking and the configuration load at
// start, applies the first document (ad chain, red envelopes, banner, rule values) and
// refreshes the rule values when a later remote document arrives.
#include <memory>

#include "config/ConfigManager.h"
#include "config/IdiomConfig.h"
#include "support/SingletonComponent.h"

namespace MorvikGames::Config {

class GameConfigManager : public Singleton::SingletonComponent<GameConfigManager> {
public:
    using Record = std::shared_ptr<const IdiomConfig>;

    // Set once the first document has been applied or a load attempt has failed.
    bool gameConfigManagerLoadDone = false;

    // Starts tracking and the configuration load on this component. Called once by the
    // game controller at start.
    void Init();

    // Starts the red-envelope feature from a record when it is switched on there and
    // the red-envelope controller exists.
    void InitRedPacket(const IdiomConfig& config);

private:
    void OnConfigLoaded(const Record& config);
    void OnConfigLoadedFaild();
    void OnRemoteConfigLoad(const Record& config);
    void LoadHandler(const IdiomConfig& config);
    void initParams(const IdiomConfig& config);
    void InitAd(const IdiomConfig& config);
};

}  // namespace MorvikGames::Config
