#pragma once
// Shows a splash ad each time the application returns to the foreground. The call
// may come from another thread, so the splash is posted to the main thread.
#include "ad/ApplicationStateListener.h"

namespace MorvikGames::ad {

class SplashApplicationStateListener : public ApplicationStateListener {
public:
    void onForeground() override;
};

}  // namespace MorvikGames::ad
