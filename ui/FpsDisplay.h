#pragma once
// A frame-rate label: every half second of real time, "FPS：" and the frames per
// second over that stretch.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class FpsDisplay : public engine::Component {
public:
    float updateInterval = 0.5f;
    engine::Text* text = nullptr;  // this object's text when unset

    void Start() override;
    void Update() override;

private:
    int frames_ = 0;
    double lastUpdate_ = 0;
};
