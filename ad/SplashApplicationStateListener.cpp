/*
 * Defers the ad manager lookup to the posted task, so the manager is only touched where that task
 * runs; without a dispatcher or manager, nothing is shown.
 */
#include "ad/SplashApplicationStateListener.h"

#include "ad/AdManager.h"
#include "engine/core/Log.h"
#include "support/MainThreadDispatcher.h"

namespace MorvikGames::ad {

void SplashApplicationStateListener::onForeground() {
    engine::Log::Info("SplashApplicationStateListener onForeground");
    if (auto* dispatcher = Thread::MainThreadDispatcher::Instance())
        dispatcher->Enqueue(std::function<void()>([] {
            if (AdManager* ads = AdManager::Instance()) ads->showSplash();
        }));
}

}  // namespace MorvikGames::ad
