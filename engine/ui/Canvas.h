#pragma once
// The root of a drawn UI tree and its mapping to the screen.
//
// Canvas space: the canvas object's RectTransform is centred on the screen; its
// children are placed in canvas units (y up) relative to the canvas object's pivot,
// as everywhere in the engine. The CanvasScaler picks the scale (pixels per canvas
// unit) from the reference resolution (1080 x 1920) and sets the canvas rectangle's
// size to the visible area in canvas units.
//
// Screen space: window pixels, origin top-left, y down (InputEvent, Renderer).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;

class Canvas : public Component {
public:
    // Root canvases draw in ascending sortingOrder, ties in hierarchy order. A canvas
    // nested under another canvas draws as part of its parent's tree.
    int sortingOrder = 0;

    // Pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // The visible area in canvas units (centred on the canvas object).
    Vector2 size() const;

    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    // The on-screen rectangle of the letter-boxed area (whole screen when not boxed).
    Rect ScreenViewport() const;

    // The size of the output all canvases map to, in pixels. Set by the UI renderer
    // from the renderer's output each frame; headless runs default to 1080 x 1920.
    static void SetScreenSize(int width, int height);
    static Vector2 ScreenSize();

    // The canvas that holds `object` (nearest ancestor with a Canvas), or null.
    static Canvas* Of(const GameObject* object);

    void Awake() override;
    void LateUpdate() override;  // keeps the rectangle's size in step with the screen
    void Refresh();
};

class CanvasScaler : public Component {
public:
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  // blend of width and height matching (matchWidthOrHeight)
        Expand,              // the whole reference area stays visible (min scale)
        Shrink,              // the reference area covers the screen (max scale)
    };

    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    // 0 = match width, 1 = match height (MatchWidthOrHeight only); blended in log space.
    float matchWidthOrHeight = 0;
    // When set, drawing is clipped to the reference area and the visible canvas is
    // exactly the reference size; the UI renderer fills the rest of the screen.
    bool letterbox = true;

    float ScaleFor(Vector2 screen) const;
};

}  // namespace engine
