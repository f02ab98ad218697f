/*
 * Stands in for the phone's native services: analytics and rating calls are only logged, while
 * focus gains are turned into onForeground calls. A focus event arrives through the engine's
 * listener and is handed on to the main-thread dispatcher.
 */
#include "support/native/DesktopNative.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "support/MainThreadDispatcher.h"

namespace support::native {

void DesktopRangersAppLog::Init(const std::string& appId, const std::string& channel) {
    if (started_) {
        engine::Log::Info("RangersAppLogPlugin.Init: already started; not started again");
        return;
    }
    started_ = true;
    engine::Log::Info("RangersAppLogPlugin.Init(" + appId + ", " + channel + ")");
}

void DesktopRangersAppLog::setEnableLog(bool enable) {
    engine::Log::Info(std::string("RangersAppLogPlugin.setEnableLog(") +
                      (enable ? "true" : "false") + ")");
}

void DesktopRangersAppLog::setEnablePlay(bool enable) {
    engine::Log::Info(std::string("RangersAppLogPlugin.setEnablePlay(") +
                      (enable ? "true" : "false") + ")");
}

void DesktopWebView::ShowComment() {
    engine::Log::Info("WebViewPlugin.ShowComment: no store-rating prompt on this platform");
}

DesktopApplication::~DesktopApplication() {
    // An id of 0 means that nothing is registered.
    if (focusListenerId_) engine::Application::RemoveFocusListener(focusListenerId_);
}

void DesktopApplication::setStateListener(std::shared_ptr<ApplicationStateListener> listener) {
    // The old registration goes first, so at most one is held and a null listener just
    // unregisters.
    if (focusListenerId_) engine::Application::RemoveFocusListener(focusListenerId_);
    focusListenerId_ = 0;
    if (!listener) return;
    // The closure shares ownership of the listener, and so does the queued call, which keeps it
    // alive until both are gone.
    focusListenerId_ = engine::Application::AddFocusListener([listener](bool focused) {
        if (!focused) return;
        auto* dispatcher = MorvikGames::Thread::MainThreadDispatcher::Instance();
        if (dispatcher) dispatcher->Enqueue([listener] { listener->onForeground(); });
    });
}

}  // namespace support::native
