#pragma once
// Dispatcher of the red-envelope client and its HTTP requests.
#include "support/MainThreadDispatcherBase.h"
#include "support/morvik/SingletonComponent.h"

namespace morvik {

class MainThreadDispatcher
    : public support::MainThreadDispatcherBase<MainThreadDispatcher,
                                               morvik::SingletonComponent<MainThreadDispatcher>> {};

}  // namespace morvik
