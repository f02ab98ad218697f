/*
 * Maps between canvas units and window pixels through one shared screen size and an optional
 * CanvasScaler on the same object. The scale feeds the visible size, the letter-boxed viewport and
 * both point conversions, which place the canvas position at the screen centre. Refresh copies the
 * visible size into the transform on waking and in each LateUpdate.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
Vector2 gScreen{1080, 1920};
}

void Canvas::SetScreenSize(int width, int height) {
    // At least one pixel a side keeps the scale above zero, so its logarithm and the divisions by
    // it stay finite.
    gScreen = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}
Vector2 Canvas::ScreenSize() {
    return gScreen;
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    float sx = screen.x / std::max(1.0f, referenceResolution.x);
    float sy = screen.y / std::max(1.0f, referenceResolution.y);
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space keeps a 2x wider screen and a 2x taller one symmetric.
            float m = Clamp01(matchWidthOrHeight);
            // With sx = 2, sy = 0.5 and m = 0.5 the logs 1 and -1 cancel to a scale of 1; a plain
            // average would give 1.25.
            return std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
        }
    }
    return std::min(sx, sy);
}

float Canvas::scaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(gScreen) : 1.0f;
}

Vector2 Canvas::size() const {
    auto* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->letterbox) return scaler->referenceResolution;
    float s = scaleFactor();
    return {gScreen.x / s, gScreen.y / s};
}

Rect Canvas::ScreenViewport() const {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->letterbox) return {0, 0, gScreen.x, gScreen.y};
    float s = scaleFactor();
    // A 1080 x 2400 screen with the default reference and Expand has scale 1, leaving bars of 240
    // pixels above and below.
    Vector2 px = scaler->referenceResolution * s;
    // Rect here is in screen pixels with (x, y) the top-left corner.
    return {(gScreen.x - px.x) / 2, (gScreen.y - px.y) / 2, px.x, px.y};
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    Vector3 c = gameObject()->transform().position();
    float s = scaleFactor();
    return {gScreen.x / 2 + (world.x - c.x) * s, gScreen.y / 2 - (world.y - c.y) * s};
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    Vector3 c = gameObject()->transform().position();
    float s = scaleFactor();
    return {c.x + (screen.x - gScreen.x / 2) / s, c.y - (screen.y - gScreen.y / 2) / s, 0};
}

Canvas* Canvas::Of(const GameObject* object) {
    Canvas* found = nullptr;
    // The climb goes on past a match, so among nested canvases the outermost is returned.
    for (const GameObject* g = object; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::Awake() {
    Refresh();
}
void Canvas::LateUpdate() {
    Refresh();
}
void Canvas::Refresh() {
    if (gameObject()) gameObject()->transform().sizeDelta = size();
}

}  // namespace engine
