/*
 * Supplies the request link with the application's package identifier and the device's identifier,
 * looked up on each call.
 */
#include "gamenet/NetworkManager.h"

#include "engine/platform/Application.h"
#include "tracking/GameUtils.h"

namespace MorvikFramework {

std::string NetworkManager::GamePackage() {
    return engine::Application::Identifier();
}

std::string NetworkManager::DeviceUdid() {
    return MorvikGames::Utils::GameUtils::GetUDID();
}

}  // namespace MorvikFramework
