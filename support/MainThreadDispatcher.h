#pragma once
// Dispatcher of the game-server client, its HTTP requests and the ad listeners.
#include "support/MainThreadDispatcherBase.h"
#include "support/SingletonComponent.h"

namespace MorvikGames::Thread {

class MainThreadDispatcher
    : public support::MainThreadDispatcherBase<
          MainThreadDispatcher, MorvikGames::Singleton::SingletonComponent<MainThreadDispatcher>> {};

}  // namespace MorvikGames::Thread
