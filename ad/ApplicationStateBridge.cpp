/*
 * Keeps one registration for the process and turns window focus changes into onForeground calls. A
 * new listener replaces the old one together with its focus callback, and null just removes it.
 */
#include "ad/ApplicationStateBridge.h"

#include "engine/platform/Application.h"

namespace MorvikGames::ad {

namespace {
struct Registration {
    std::shared_ptr<ApplicationStateListener> listener;
    int focusListenerId = 0;
};
Registration& Current() {
    static Registration registration;
    return registration;
}
}  // namespace

void ApplicationStateBridge::setStateListener(std::shared_ptr<ApplicationStateListener> listener) {
    Registration& r = Current();
    if (r.focusListenerId) engine::Application::RemoveFocusListener(r.focusListenerId);
    // Zero means no callback is registered, so a later call won't remove this id again.
    r.focusListenerId = 0;
    r.listener = std::move(listener);
    if (!r.listener) return;
    // Weak, so the focus callback does not prolong the listener's life.
    std::weak_ptr<ApplicationStateListener> target = r.listener;
    auto focused = std::make_shared<bool>(engine::Application::IsFocused());
    r.focusListenerId = engine::Application::AddFocusListener([target, focused](bool gained) {
        const bool returned = gained && !*focused;
        *focused = gained;
        if (!returned) return;
        if (auto l = target.lock()) l->onForeground();
    });
}

std::shared_ptr<ApplicationStateListener> ApplicationStateBridge::stateListener() {
    return Current().listener;
}

}  // namespace MorvikGames::ad
