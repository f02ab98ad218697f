#pragma once
// Advertising at scene assembly: the desktop network and its overlay, the ad
// controllers, and the configuration's ad steps.
namespace engine {
class GameObject;
}

namespace app {

// Registers the desktop network, makes the ad manager and the reward-video front,
// builds the overlay as the canvas's last child (so it draws above the windows) and
// fills the configuration hooks for the ad chain, the banner and the ad rule values.
void WireAds(engine::GameObject* canvas);

}  // namespace app
