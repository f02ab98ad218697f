/*
 * Reads device ids through the native bridge behind one shared guard, which logs the outcome and
 * turns an exception into an empty string. The context and rating calls bypass the guard.
 */
#include "tracking/GamePlugin.h"

#include <exception>
#include <functional>

#include "engine/core/Log.h"
#include "support/native/NativeBridge.h"

namespace {

using support::native::NativeBridge;

// Only std::exception types are caught; anything else `read` throws passes through. A failed read
// and an id that is really empty look alike to the caller.
std::string GuardedId(const char* name, const std::function<std::string()>& read) {
    try {
        std::string value = read();
        engine::Log::Info(std::string(name) + ":" + value);
        return value;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(name) + " failed: " + e.what());
        return "";
    }
}

}  // namespace

std::string GamePlugin::GetAndroidID() {
    return GuardedId("AndroidID", [] { return NativeBridge::Activity().GetAndroidId(); });
}

std::string GamePlugin::GetIMEI() {
    return GuardedId("IMEI", [] { return NativeBridge::Activity().GetTelephonyDeviceId(); });
}

std::string GamePlugin::GetOAID() {
    return GuardedId("OAID", [] { return NativeBridge::Activity().GetOAID(); });
}

std::shared_ptr<void> GamePlugin::getApplicationContext() {
    return NativeBridge::Activity().GetApplicationContext();
}

void GamePlugin::showCommentPrompt() {
    NativeBridge::WebView().ShowComment();
}
