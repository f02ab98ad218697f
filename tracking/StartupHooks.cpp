/*
 * Wires the tracking layer in at application start and unhooks it at the end, leaving the start of
 * tracking itself to a stored callback.
 */
#include "tracking/StartupHooks.h"

#include "config/AppConfig.h"
#include "config/GameConfigHooks.h"
#include "support/ObjectStorage.h"
#include "tracking/DataTrackingManager.h"
#include "tracking/ErrorReport.h"
#include "tracking/MorvikDataTracker.h"

namespace MorvikGames::Tracking {

void RunStartupHooks() {
    ObjectStorage::SetPassPhrase(BuildTools::Config::AppConfig::Instance().objectStoragePassPhrase);
    Net::ErrorReport::DoSomething();
    MorvikDataTracker::DoSomething();
    // Captures nothing and asks for the manager only when the hook is called; a null manager skips
    // Init.
    Config::GameConfigHooks::Get().startTracking = [](const BuildTools::Config::AppConfig& app) {
        if (auto* manager = DataTrackingManager::Instance()) manager->Init(app);
    };
}

void StopStartupHooks() {
    Config::GameConfigHooks::Get().startTracking = nullptr;
    Net::ErrorReport::Uninstall();
}

}  // namespace MorvikGames::Tracking
