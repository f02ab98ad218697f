#include "ad/ReenterAd.h"

#include "ad/ApplicationStateBridge.h"
#include "config/AppConfig.h"
#include "support/MainThreadDispatcher.h"

namespace MorvikGames::ad {

void ReenterAd::Start() {
    // The listener posts to the main-thread queue: make sure it exists now.
    if (auto* dispatcher = Thread::MainThreadDispatcher::Instance())
        dispatcher->Enqueue(std::function<void()>([] {}));
    if (!stateListener) stateListener = std::make_shared<SplashApplicationStateListener>();
    BuildTools::Config::AppConfig::Instance();
    ApplicationStateBridge::setStateListener(stateListener);
}

}  // namespace MorvikGames::ad
