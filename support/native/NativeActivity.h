#pragma once
// The host activity and the system services reached through it. Main thread; any call
// may throw NativeException.
#include <memory>
#include <string>

namespace support::native {

class NativeActivity {
public:
    virtual ~NativeActivity() = default;
    // The advertising identifier, or "".
    virtual std::string GetOAID() = 0;
    // The secure system setting "android_id", read through the content resolver.
    virtual std::string GetAndroidId() = 0;
    // The telephony service's device id (the IMEI), reached through the application
    // context.
    virtual std::string GetTelephonyDeviceId() = 0;
    // The application context as an opaque handle; null where there is none.
    virtual std::shared_ptr<void> GetApplicationContext() = 0;
};

}  // namespace support::native
