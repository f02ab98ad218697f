/*
 * Walks the object tree of a canvas in drawing order and converts the local meshes of graphics to
 * screen pixels. VisitGraphics passes enabled graphics to a callback together with the alpha, clip
 * and raycast state inherited on the way down, and RootCanvasesInDrawOrder gives the order of the
 * canvases themselves. UiDrawContext::DrawMesh does the conversion and applies the group alpha,
 * while Graphic supplies the rectangle, the tint and the scale to rasterise at.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

// Local y points up but v points down, so the top edge (r.y + r.height) takes uv0.y. The base
// index is read before the vertices are added: a second quad in the same mesh gets base 4 and the
// triangles 4, 5, 6 and 4, 6, 7.
void UiMesh::AddQuad(Rect r, Color c, Vector2 uv0, Vector2 uv1) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back({{r.x, r.y + r.height}, c, {uv0.x, uv0.y}});
    vertices.push_back({{r.x + r.width, r.y + r.height}, c, {uv1.x, uv0.y}});
    vertices.push_back({{r.x + r.width, r.y}, c, {uv1.x, uv1.y}});
    vertices.push_back({{r.x, r.y}, c, {uv0.x, uv1.y}});
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

void UiMesh::AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

float UiDrawContext::scaleFactor() const {
    return canvas_.scaleFactor();
}

void UiDrawContext::DrawMesh(const RectTransform& transform, const UiMesh& mesh,
                             const Texture* texture) {
    if (mesh.vertices.empty() || mesh.indices.empty()) return;
    // Only the size and pivot of the transform count here; its position, rotation and scale are
    // ignored. For a 100 by 50 rectangle with a centred pivot, the vertex (50, 25) gives u = 1 and
    // w = 1 and lands on the top right corner of the target, as 1 - w turns y downward. A
    // rectangle without area takes the normal path below, which avoids dividing by zero.
    if (stretchToScreen) {
        const Rect local{-transform.pivot.x * transform.sizeDelta.x,
                         -transform.pivot.y * transform.sizeDelta.y, transform.sizeDelta.x,
                         transform.sizeDelta.y};
        if (local.width > 0 && local.height > 0) {
            const Rect& to = *stretchToScreen;
            scratch_.resize(mesh.vertices.size());
            for (size_t i = 0; i < mesh.vertices.size(); ++i) {
                const UiVertex& v = mesh.vertices[i];
                float u = (v.position.x - local.x) / local.width;
                float w = (v.position.y - local.y) / local.height;
                Color c = v.color;
                c.a *= groupAlpha;
                scratch_[i] =
                    RenderVertex{{to.x + u * to.width, to.y + (1 - w) * to.height}, c, v.uv};
            }
            renderer_.DrawGeometry(texture, scratch_, mesh.indices);
            return;
        }
    }
    // The local-to-world map is affine: three points give it, instead of walking the
    // parent chain for every vertex.
    Vector3 o = transform.TransformPoint({0, 0, 0});
    Vector3 ax = transform.TransformPoint({1, 0, 0}) - o;
    Vector3 ay = transform.TransformPoint({0, 1, 0}) - o;
    Vector2 so = canvas_.WorldToScreen(o);
    float s = canvas_.scaleFactor();
    scratch_.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UiVertex& v = mesh.vertices[i];
        float wx = ax.x * v.position.x + ay.x * v.position.y;
        float wy = ax.y * v.position.x + ay.y * v.position.y;
        Color c = v.color;
        c.a *= groupAlpha;
        // The y part is subtracted because canvas y points up and screen y down.
        scratch_[i] = RenderVertex{{so.x + wx * s, so.y - wy * s}, c, v.uv};
    }
    renderer_.DrawGeometry(texture, scratch_, mesh.indices);
}

Rect Graphic::LocalRect() const {
    const RectTransform& t = transform();
    return {-t.pivot.x * t.sizeDelta.x, -t.pivot.y * t.sizeDelta.y, t.sizeDelta.x, t.sizeDelta.y};
}

bool Graphic::ContainsWorldPoint(Vector3 world) const {
    Vector3 local = transform().InverseTransformPoint(world);
    return LocalRect().Contains(local.xy());
}

// Group alpha is left out here because DrawMesh multiplies it into the vertices; including it
// would apply it twice.
Color Graphic::DrawColor(const UiDrawContext&) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a};
}

float Graphic::RasterScale(float exact) {
    if (exact <= 0) return 0;
    long long frame = gameObject() ? world().time().frameCount : 0;
    // The tolerance is relative, 0.1 percent: at scale 2, changes up to 0.002 are ignored. The
    // stored scale moves only when the tolerance is exceeded, so a slow drift adds up and is
    // noticed in the end.
    if (lastExactScale_ < 0 || std::abs(exact - lastExactScale_) > lastExactScale_ * 1e-3f) {
        // The first sight of a graphic counts as settled: most art never moves.
        scaleChangedFrame_ = lastExactScale_ < 0 ? frame - 1000 : frame;
        lastExactScale_ = exact;
    }
    constexpr long long kSettleFrames = 3;
    if (frame - scaleChangedFrame_ >= kSettleFrames) return exact;
    // Scale 1.5 has log2 of about 0.585, times 4 is 2.34, rounded up to 3, giving 2^0.75 or about
    // 1.68. The small subtraction keeps a scale already on a step, such as 2, from being pushed to
    // the next one by rounding error.
    return std::exp2(std::ceil(std::log2(exact) * 4.0f - 1e-4f) / 4.0f);
}

// ---- traversal -------------------------------------------------------------------

namespace {

// Rectangles that do not overlap give a zero-sized result, not an empty optional, since that would
// mean no clipping.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width),
          y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(const GameObject& go, UiVisit state,
           const std::function<void(Graphic&, const UiVisit&)>& onGraphic,
           const std::function<void(const UiVisit&)>& onClipChange, bool skipTransparent) {
    if (!go.activeInHierarchy()) return;
    bool clipChanged = false;
    UiVisit before = state;
    // Groups and masks are gathered before any graphic is handed out, so they also affect graphics
    // on their own object, whatever the component order. The state is passed by value, so siblings
    // do not see these changes.
    for (auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        } else if (dynamic_cast<RectMask*>(c.get())) {
            state.clip = Intersect(state.clip, go.transform().WorldRect());
            clipChanged = true;
        }
    }
    // Leaves before the clip callback, so a skipped subtree sets no clip that would need
    // restoring.
    if (skipTransparent && state.alpha <= 0.001f) return;
    if (clipChanged && onClipChange) onClipChange(state);
    for (auto& c : go.components())
        if (c->enabled())
            if (auto* g = dynamic_cast<Graphic*>(c.get())) onGraphic(*g, state);
    for (auto* child : go.children())
        Visit(*child, state, onGraphic, onClipChange, skipTransparent);
    if (clipChanged && onClipChange) onClipChange(before);
}

}  // namespace

std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> roots;
    for (auto* c : world.FindObjectsOfType<Canvas>())
        if (c->enabled() && Canvas::Of(c->gameObject()) == c) roots.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the order in which they were found.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

// Starts from the default state at the canvas's own object; groups and masks above it have no
// effect.
void VisitGraphics(const Canvas& canvas,
                   const std::function<void(Graphic&, const UiVisit&)>& onGraphic,
                   const std::function<void(const UiVisit&)>& onClipChange, bool skipTransparent) {
    UiVisit state;
    state.canvas = &canvas;
    Visit(*canvas.gameObject(), state, onGraphic, onClipChange, skipTransparent);
}

}  // namespace engine
