/*
 * Sets the canvas scaler's match once, on waking, from the screen's proportions.
 */
#include "ui/CanvasScaleFix.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

float CanvasScaleFix::MatchFor(float width, float height) {
    // Keeps the division below away from a zero width.
    if (width <= 0) return 0.5f;
    // 1536 x 2048 gives 1.33 and matches height; 1080 x 1920 gives 1.78 and blends.
    return height / width <= kSquatRatio ? 1.0f : 0.5f;
}

void CanvasScaleFix::Awake() {
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) {
        const engine::Vector2 screen = engine::Canvas::ScreenSize();
        scaler->matchWidthOrHeight = MatchFor(screen.x, screen.y);
    }
}
