#pragma once
// Where the application's state listener is registered. On the desktop the window's
// focus stands for the foreground: regaining focus after losing it calls the
// listener's onForeground. Only the last registered listener is told.
#include <memory>

#include "ad/ApplicationStateListener.h"

namespace MorvikGames::ad {

class ApplicationStateBridge {
public:
    static void setStateListener(std::shared_ptr<ApplicationStateListener> listener);
    // The registered listener (null when none).
    static std::shared_ptr<ApplicationStateListener> stateListener();
};

}  // namespace MorvikGames::ad
