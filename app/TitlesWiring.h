#pragma once
// Connects the game controller to the title ladder and the ad bubble at scene
// assembly (the game layer calls them through Main::hooks).
class ADBubbleManager;
class Main;
class UpgradeManager;

namespace app {

// Fills `main.hooks`. The managers are objects of the same scene as `main`; a hook
// finds its manager gone (scene unloaded) and does nothing.
void WireTitles(Main& main, UpgradeManager& titles, ADBubbleManager& bubble);

}  // namespace app
