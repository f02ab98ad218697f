/*
 * Creates the game-server manager when no instance exists yet, and points the configuration's
 * server-list hook at it on each call.
 */
#include "app/GameNetWiring.h"

#include "config/GameConfigHooks.h"
#include "engine/core/World.h"
#include "gamenet/GameNetWorkManager.h"

namespace app {

void WireGameNet(engine::World& world) {
    using GameNet::GameNetWorkManager;
    if (!GameNetWorkManager::Instance())
        world.CreateGameObject("GameNetWorkManager")->AddComponent<GameNetWorkManager>();
    // SetUrl is static, so the hook captures nothing and depends on no scene object.
    MorvikGames::Config::GameConfigHooks::Get().setGameServerUrls =
        [](const std::vector<std::string>& urls) { GameNetWorkManager::SetUrl(urls); };
}

}  // namespace app
