#pragma once
// Connects the red-envelope feature at scene assembly: the overlay and the marquee are
// built, the configuration controller's red-envelope hooks and the home screen's
// marquee hooks are filled. Fill play's checks are wired in WireFillPlay.
namespace engine {
class GameObject;
}

namespace app {

// Builds the overlay above everything on `canvas` and the marquee on `home`.
void BuildRedEnvelopes(engine::GameObject* canvas, engine::GameObject* home);

}  // namespace app
