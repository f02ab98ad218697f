#pragma once
// The home screen's lucky-wheel button: opens the wheel, and shows its red dot while
// turns are left.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class WheelButton : public engine::Component {
public:
    engine::GameObject* redTips = nullptr;

    void Update() override;
    void OpenWheelPopup();
};
