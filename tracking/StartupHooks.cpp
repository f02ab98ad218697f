#include "tracking/StartupHooks.h"

#include "config/AppConfig.h"
#include "support/ObjectStorage.h"
#include "tracking/ErrorReport.h"

namespace MorvikGames::Tracking {

void RunStartupHooks() {
    ObjectStorage::SetPassPhrase(BuildTools::Config::AppConfig::Instance().objectStoragePassPhrase);
    Net::ErrorReport::DoSomething();
}

void StopStartupHooks() {
    Net::ErrorReport::Uninstall();
}

}  // namespace MorvikGames::Tracking
