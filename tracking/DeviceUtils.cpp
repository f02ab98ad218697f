/*
 * Fetches the Android ID through the native activity and the unique identifier from the engine,
 * anew on each call.
 */
#include "tracking/DeviceUtils.h"

#include "engine/platform/Application.h"
#include "support/native/NativeBridge.h"

namespace MorvikGames::Utils {

std::string DeviceUtils::getDeviceIdfa() {
    return support::native::NativeBridge::Activity().GetAndroidId();
}

std::string DeviceUtils::getDeviceUDID() {
    return engine::Application::DeviceUniqueIdentifier();
}

}  // namespace MorvikGames::Utils
