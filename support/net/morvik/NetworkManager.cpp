/*
 * Picks the package name to send: the feature's source when set, otherwise the application's
 * identifier.
 */
#include "support/net/morvik/NetworkManager.h"

#include "engine/platform/Application.h"

namespace morvik {

std::string NetworkManager::GamePackage() {
    return gamePackageSource ? gamePackageSource() : engine::Application::Identifier();
}

}  // namespace morvik
