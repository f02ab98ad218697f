#pragma once
// The native application object and the listener it tells when the application
// returns to the foreground. onForeground may come on any thread (a native one on the
// phone): a listener hands its work to the main thread itself.
#include <memory>

namespace support::native {

class ApplicationStateListener {
public:
    virtual ~ApplicationStateListener() = default;
    virtual void onForeground() = 0;
};

class NativeApplication {
public:
    virtual ~NativeApplication() = default;
    // Replaces the listener; null removes it.
    virtual void setStateListener(std::shared_ptr<ApplicationStateListener> listener) = 0;
};

}  // namespace support::native
