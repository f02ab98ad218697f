#pragma once
// Base of everything the UI draws (Image, Text, ParticleBurst) and of what the
// pointer can hit. Graphics draw in hierarchy order (parent before children, siblings
// in order, last on top); the top-most raycast target under the pointer receives it.
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Canvas;

// A vertex in the graphic's local space (canvas units relative to its pivot, y up).
struct UiVertex {
    Vector2 position;
    Color color;
    Vector2 uv;  // 0..1 over the texture, v down (0 = top row)
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Adds an axis-aligned quad: `rect` in local units, uv rectangle (u0,v0) top-left
    // to (u1,v1) bottom-right.
    void AddQuad(Rect rect, Color color, Vector2 uvTopLeft = {0, 0},
                 Vector2 uvBottomRight = {1, 1});
    void AddTriangle(int a, int b, int c);
};

// What a graphic draws with: the renderer, the canvas mapping and the inherited alpha.
class UiDrawContext {
public:
    UiDrawContext(Renderer& renderer, const Canvas& canvas)
        : renderer_(renderer), canvas_(canvas) {}
    Renderer& renderer() const { return renderer_; }
    const Canvas& canvas() const { return canvas_; }
    float scaleFactor() const;  // pixels per canvas unit
    float groupAlpha = 1;       // product of CanvasGroup alphas above the graphic
    // When set, DrawMesh maps the transform's rectangle onto this screen rectangle
    // (pixels, top-left origin) instead of placing it through the canvas: used for
    // graphics that fill the letter-box (Graphic::fillsLetterbox).
    std::optional<Rect> stretchToScreen;

    // Transforms `mesh` from `transform`'s local space to pixels and draws it, with
    // every vertex colour's alpha multiplied by groupAlpha.
    void DrawMesh(const RectTransform& transform, const UiMesh& mesh, const Texture* texture);

private:
    Renderer& renderer_;
    const Canvas& canvas_;
    std::vector<RenderVertex> scratch_;
};

class Graphic : public Component {
public:
    Color color = Color::White();  // tint; alpha included
    bool raycastTarget = true;     // can be hit by the pointer
    // For full-screen backgrounds and dimming backdrops: when the canvas is letter-boxed,
    // the graphic's rectangle is scaled (keeping its proportions) to cover the whole
    // window, centred, and drawn unclipped,
    // so the area outside the reference resolution shows it instead of flat bars.
    // Drawing only; hit-testing and layout still use the rectangle. Ignored (the
    // graphic draws normally) when the canvas fills the window.
    bool fillsLetterbox = false;

    // Draws the graphic; called by the UI renderer in hierarchy order.
    virtual void Draw(UiDrawContext& context) = 0;

    // True when `world` (canvas units) lies inside the graphic's rectangle, taking its
    // rotation and scale into account.
    virtual bool ContainsWorldPoint(Vector3 world) const;

    // The local rectangle (relative to the pivot) of the RectTransform.
    Rect LocalRect() const;

    // Multiplied into `color` when drawn; set by controls (disabled look).
    Color stateTint = Color::White();
    Color DrawColor(const UiDrawContext& context) const;

protected:
    // The scale to rasterise at (pixels per unit of art or text): exact once the
    // drawn scale has held still for a few frames, so art at rest is rasterised at
    // exactly its drawn size; rounded up to steps of 2^(1/4) while it changes (scale
    // tweens), so an animation rasterises a handful of times, not every frame.
    float RasterScale(float exact);

private:
    float lastExactScale_ = -1;
    long long scaleChangedFrame_ = 0;
};

}  // namespace engine
