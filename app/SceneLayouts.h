#pragma once
// The scenes of the game, built in code: the boot screen ("HomeScene") and the main
// scene ("MainScene": home screen, puzzle screen, consent panel, windows). Layout
// values live in one named block per screen at the top of each builder's file.
#include <string>

namespace engine {
class World;
}

namespace app {

inline constexpr const char* kBootScene = "HomeScene";
inline constexpr const char* kMainScene = "MainScene";

// Registers both scenes and every window template they use.
void RegisterGameScenes();

void BuildBootScene(engine::World& world);
// The controllers every scene reaches by Instance(): the sound player and the
// effects. Made here, since their Instance() never makes one; those already there
// are kept.
void CreateSceneControllers(engine::World& world);
void BuildMainScene(engine::World& world);

}  // namespace app
