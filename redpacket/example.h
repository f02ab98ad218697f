#pragma once
// Development driver for red envelopes, for scenes that place it: at its first frame it
// shows the overlay and takes the keyboard; then S starts the feature with debugging,
// forced opening and the receive effect on, its own server address and every wait at
// 1 s; C runs one offer tick; O resets the close count and sends the open request.
// The engine delivers letters to the selected object, so the driver selects itself
// (pressing an input field takes the keys away until the driver is selected again).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

class example : public engine::Component, public engine::IKeyHandler {
public:
    // The deployment's red-envelope server, ending in "/redpacket/".
    std::vector<std::string> serverUrl;

    void Start() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(engine::Key) override {}
};
