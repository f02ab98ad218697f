#pragma once
// The red-envelope overlay's scene set-up: the floating icon, the balance button, the
// mask and every panel, laid out on the 1080 x 1920 canvas, with the controller that
// runs them. The overlay starts hidden; Init and Show bring it up.
namespace engine {
class GameObject;
}
class RedEnvelopeManager;

namespace redpacket {

// Builds the overlay under `canvas` (drawn above what is already there) and returns its
// controller.
RedEnvelopeManager* BuildRedEnvelopeOverlay(engine::GameObject* canvas);
// Moves the balance button and the floating envelope to their places on the puzzle
// screen (`puzzle`) or the home screen.
void PlaceOverlay(RedEnvelopeManager& manager, bool puzzle);

}  // namespace redpacket
