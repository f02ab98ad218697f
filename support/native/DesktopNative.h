#pragma once
// Desktop implementations of the native interfaces.
#include <memory>
#include <string>

#include "support/native/NativeActivity.h"
#include "support/native/NativeApplication.h"
#include "support/native/RangersAppLogPlugin.h"
#include "support/native/WebViewPlugin.h"

namespace support::native {

// No such identifiers exist on a desktop: every one reads as "".
class DesktopActivity : public NativeActivity {
public:
    std::string GetOAID() override { return ""; }
    std::string GetAndroidId() override { return ""; }
    std::string GetTelephonyDeviceId() override { return ""; }
    std::shared_ptr<void> GetApplicationContext() override { return nullptr; }
};

// Logs each call and sends nothing; a second Init is logged and ignored.
class DesktopRangersAppLog : public RangersAppLogPlugin {
public:
    void Init(const std::string& appId, const std::string& channel) override;
    void setEnableLog(bool enable) override;
    void setEnablePlay(bool enable) override;

private:
    bool started_ = false;
};

class DesktopWebView : public WebViewPlugin {
public:
    void ShowComment() override;
};

// The window regaining focus counts as returning to the foreground; the listener is
// called through the main-thread dispatcher, as a native thread's call would arrive.
class DesktopApplication : public NativeApplication {
public:
    ~DesktopApplication() override;
    void setStateListener(std::shared_ptr<ApplicationStateListener> listener) override;

private:
    int focusListenerId_ = 0;
};

}  // namespace support::native
