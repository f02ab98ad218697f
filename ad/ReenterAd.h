#pragma once
// Registers the splash listener for returns to the foreground, once, in its first
// frame; kept across scene changes. The listener set last before that frame is the
// one registered.
#include <memory>

#include "ad/SplashApplicationStateListener.h"
#include "support/SingletonComponent.h"

namespace MorvikGames::ad {

class ReenterAd : public Singleton::SingletonComponent<ReenterAd> {
public:
    std::shared_ptr<SplashApplicationStateListener> stateListener;

    void Start() override;
};

}  // namespace MorvikGames::ad
