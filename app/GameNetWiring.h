#pragma once
// Connects the game-server client at scene assembly: makes its front once per run and
// hands it the configured server list.
namespace engine {
class World;
}

namespace app {

// Makes the game-server front in `world` unless one lives on from an earlier scene,
// and fills the configuration's server-list hook.
void WireGameNet(engine::World& world);

}  // namespace app
