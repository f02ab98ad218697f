#pragma once
// Squat screens (tablets) match the canvas to the height so nothing is cut off; tall
// phones blend width and height.
#include "engine/core/Component.h"

class CanvasScaleFix : public engine::Component {
public:
    static constexpr float kSquatRatio = 1.35f;  // height / width at or below: match height
    void Awake() override;
    // The width-or-height match for a screen of that size.
    static float MatchFor(float width, float height);
};
