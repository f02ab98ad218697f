/*
 * Holds one implementation per native interface in a single set of slots made on first use. The
 * accessors hand out whatever a slot holds now, and the setters replace it.
 */
#include "support/native/NativeBridge.h"

#include "support/DefaultedSlot.h"
#include "support/native/DesktopNative.h"

namespace support::native {
namespace {

// Each slot is filled from the start, because the accessors dereference it without a check.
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

}  // namespace

// The slot owns the object, so a reference must not be kept past a SetActivity or Reset.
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
    support::PutOrDefault<DesktopActivity>(State().activity, std::move(activity));
}
void NativeBridge::SetRangersAppLog(std::unique_ptr<RangersAppLogPlugin> plugin) {
    support::PutOrDefault<DesktopRangersAppLog>(State().rangers, std::move(plugin));
}
void NativeBridge::SetWebView(std::unique_ptr<WebViewPlugin> plugin) {
    support::PutOrDefault<DesktopWebView>(State().webView, std::move(plugin));
}
void NativeBridge::SetApplication(std::unique_ptr<NativeApplication> application) {
    support::PutOrDefault<DesktopApplication>(State().application, std::move(application));
}

void NativeBridge::Reset() {
    // Each null selects the setter's desktop default; an interface added to Slots needs its line
    // here too.
    SetActivity(nullptr);
    SetRangersAppLog(nullptr);
    SetWebView(nullptr);
    SetApplication(nullptr);
}

}  // namespace support::native
