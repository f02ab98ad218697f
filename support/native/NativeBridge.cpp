#include "support/native/NativeBridge.h"

#include "support/native/DesktopNative.h"

namespace support::native {
namespace {

struct Slots {
    std::unique_ptr<NativeActivity> activity = std::make_unique<DesktopActivity>();
    std::unique_ptr<RangersAppLogPlugin> rangers = std::make_unique<DesktopRangersAppLog>();
    std::unique_ptr<WebViewPlugin> webView = std::make_unique<DesktopWebView>();
    std::unique_ptr<NativeApplication> application = std::make_unique<DesktopApplication>();
};

Slots& State() {
    static Slots slots;
    return slots;
}

template <class Interface, class Desktop>
void Put(std::unique_ptr<Interface>& slot, std::unique_ptr<Interface> value) {
    slot = value ? std::move(value) : std::make_unique<Desktop>();
}

}  // namespace

NativeActivity& NativeBridge::Activity() {
    return *State().activity;
}
RangersAppLogPlugin& NativeBridge::RangersAppLog() {
    return *State().rangers;
}
WebViewPlugin& NativeBridge::WebView() {
    return *State().webView;
}
NativeApplication& NativeBridge::Application() {
    return *State().application;
}

void NativeBridge::SetActivity(std::unique_ptr<NativeActivity> activity) {
    Put<NativeActivity, DesktopActivity>(State().activity, std::move(activity));
}
void NativeBridge::SetRangersAppLog(std::unique_ptr<RangersAppLogPlugin> plugin) {
    Put<RangersAppLogPlugin, DesktopRangersAppLog>(State().rangers, std::move(plugin));
}
void NativeBridge::SetWebView(std::unique_ptr<WebViewPlugin> plugin) {
    Put<WebViewPlugin, DesktopWebView>(State().webView, std::move(plugin));
}
void NativeBridge::SetApplication(std::unique_ptr<NativeApplication> application) {
    Put<NativeApplication, DesktopApplication>(State().application, std::move(application));
}

void NativeBridge::Reset() {
    SetActivity(nullptr);
    SetRangersAppLog(nullptr);
    SetWebView(nullptr);
    SetApplication(nullptr);
}

}  // namespace support::native
