/*
 * Turns a sprite, or a flat colour without one, into a mesh in local units and asks the renderer
 * for a texture sized to the pixels it will cover. Draw hands bordered nine-slices to DrawSliced,
 * except when the context stretches to the screen; other cases go through the virtual
 * OnPopulateMesh, after which Draw picks the raster size. Both paths clear and refill the shared
 * mesh_, so nothing in it carries over from one draw to the next. They finish in context.DrawMesh,
 * and a sprite whose texture cannot be had draws nothing.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Pixels per local unit along the graphic's x and y axes.
Vector2 PixelsPerUnit(const RectTransform& t, float canvasScale) {
    // Subtracting the transformed origin removes translation, and taking lengths removes rotation,
    // so just the scale along each axis is left.
    Vector3 o = t.TransformPoint({0, 0, 0});
    float sx = (t.TransformPoint({1, 0, 0}) - o).Length();
    float sy = (t.TransformPoint({0, 1, 0}) - o).Length();
    return {sx * canvasScale, sy * canvasScale};
}

int ToPixels(float v) {
    // The lower bound keeps a tiny sprite at one pixel, since 0.3 would round to 0; the upper
    // bound caps the texture side.
    return std::clamp(static_cast<int>(std::lround(v)), 1, 4096);
}

const Texture* SpriteAt(Renderer& r, const Sprite& sprite, float k) {
    Vector2 n = sprite.nativeSize();
    return r.SpriteTexture(sprite.path(), ToPixels(n.x * k), ToPixels(n.y * k));
}

// How much a nine-slice's borders shrink (together, per axis) in a rectangle smaller
// than they are.
Vector2 SliceShrink(const Rect& r, const SpriteBorder& b) {
    // Borders of 30 and 30 in a width of 40 give 40 / 60 = 0.667, so each shrinks to 20 and they
    // meet; a width of 100 gives 1. The 1e-3 floor avoids dividing by zero when an axis has no
    // borders.
    return {std::min(1.0f, r.width / std::max(1e-3f, b.left + b.right)),
            std::min(1.0f, r.height / std::max(1e-3f, b.bottom + b.top))};
}

bool IsSliced(const Image& image) {
    return image.type == Image::Type::Sliced && image.sprite && !image.sprite->border().Empty();
}

}  // namespace

void Image::SetSprite(std::string_view resourcePath) {
    sprite = Sprite::Load(resourcePath);
}

void Image::SetNativeSize() {
    if (sprite) transform().sizeDelta = sprite->nativeSize();
}

void Image::BuildRadial360(UiMesh& mesh, Rect rect, Color color, float amount, Origin360 origin,
                           bool clockwise) {
    amount = Clamp01(amount);
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return;
    // A full turn covers the whole rectangle, so no fan is needed.
    if (amount >= 1) {
        mesh.AddQuad(rect, color);
        return;
    }
    float cx = rect.x + rect.width / 2, cy = rect.y + rect.height / 2;
    float hw = rect.width / 2, hh = rect.height / 2;
    // Angles are in degrees, counter-clockwise from the positive x axis, with y pointing up.
    float start = origin == Origin360::Top      ? 90.f
                  : origin == Origin360::Right  ? 0.f
                  : origin == Origin360::Bottom ? 270.f
                                                : 180.f;
    float sweep = amount * 360.f;
    auto uvOf = [&](Vector2 p) {
        // v runs against y: the top edge of the rectangle gets v = 0.
        return Vector2{(p.x - rect.x) / rect.width, 1 - (p.y - rect.y) / rect.height};
    };
    auto angleAt = [&](float s) { return clockwise ? start - s : start + s; };
    // Casts a ray from the centre and stops at the nearer of the vertical and horizontal sides.
    // With hw 50, hh 25 and 45 degrees, tx is 70.7 and ty 35.4, so the point lies 25 right and 25
    // up. The 1e30 stands for a side that the ray runs parallel to.
    auto edgePoint = [&](float degrees) {
        float r = degrees * kDeg2Rad;
        float dx = std::cos(r), dy = std::sin(r);
        float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
        float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return Vector2{cx + dx * t, cy + dy * t};
    };
    // Sweep offsets of the boundary points: start, corners inside the sweep, end.
    std::vector<float> offsets{0};
    // Each corner inside the sweep needs its own vertex, or a triangle would cut straight across
    // it.
    std::array<float, 4> corners = {std::atan2(hh, hw) / kDeg2Rad, std::atan2(hh, -hw) / kDeg2Rad,
                                    std::atan2(-hh, -hw) / kDeg2Rad,
                                    std::atan2(-hh, hw) / kDeg2Rad};
    for (float c : corners) {
        float s = clockwise ? start - c : c - start;
        // fmod keeps the sign, hence adding 360 and wrapping again to land in 0 to 360. For a
        // square filled clockwise from the top, the corner at 45 degrees gives 45, and the one at
        // 135 gives -45, which becomes 315.
        s = std::fmod(std::fmod(s, 360.f) + 360.f, 360.f);
        // Corners that coincide with either end are left out, as those points are in the list
        // already and would add empty triangles.
        if (s > 1e-3f && s < sweep - 1e-3f) offsets.push_back(s);
    }
    offsets.push_back(sweep);
    std::sort(offsets.begin(), offsets.end());
    // Taken before anything is pushed, because the mesh may already hold vertices. Boundary point
    // i lands at centre + 1 + i, so each triangle joins the centre with points i - 1 and i.
    int centre = static_cast<int>(mesh.vertices.size());
    Vector2 c{cx, cy};
    mesh.vertices.push_back({c, color, uvOf(c)});
    for (size_t i = 0; i < offsets.size(); ++i) {
        Vector2 p = edgePoint(angleAt(offsets[i]));
        mesh.vertices.push_back({p, color, uvOf(p)});
        if (i > 0)
            mesh.AddTriangle(centre, centre + static_cast<int>(i),
                             centre + static_cast<int>(i) + 1);
    }
}

void Image::OnPopulateMesh(UiMesh& mesh, const UiDrawContext& context) {
    Rect r = LocalRect();
    Color c = DrawColor(context);
    if (type == Type::Filled) {
        BuildRadial360(mesh, r, c, fillAmount, fillOrigin, fillClockwise);
        return;
    }
    // Draw gets here for a bordered sprite just when stretching to the screen; otherwise
    // DrawSliced handles it.
    if (type == Type::Sliced && sprite && !sprite->border().Empty()) {
        Vector2 n = sprite->nativeSize();
        SpriteBorder b = sprite->border();
        const auto [fx, fy] = SliceShrink(r, b);
        // xs runs left to right but ys runs top to bottom, so that row 0 is the top row and
        // matches v = 0.
        float xs[4] = {r.x, r.x + b.left * fx, r.x + r.width - b.right * fx, r.x + r.width};
        float ys[4] = {r.y + r.height, r.y + r.height - b.top * fy, r.y + b.bottom * fy, r.y};
        // The uvs use the full borders, not the shrunk ones, so a small rectangle squeezes the
        // corners instead of cropping them.
        float us[4] = {0, b.left / n.x, 1 - b.right / n.x, 1};
        float vs[4] = {0, b.top / n.y, 1 - b.bottom / n.y, 1};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                Rect cell{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
                // Cells vanish where a border is zero or where shrunk borders meet and leave no
                // middle.
                if (cell.width <= 0 || cell.height <= 0) continue;
                mesh.AddQuad(cell, c, {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
            }
        return;
    }
    if (preserveAspect && sprite && sprite->nativeSize().x > 0 && sprite->nativeSize().y > 0) {
        Vector2 n = sprite->nativeSize();
        // The smaller ratio keeps the whole sprite inside. A 100 x 50 sprite in a 60 x 60
        // rectangle gives min(0.6, 1.2) = 0.6, so it is drawn 60 x 30 with 15 free above and
        // below.
        float k = std::min(r.width / n.x, r.height / n.y);
        Rect fit{r.x + (r.width - n.x * k) / 2, r.y + (r.height - n.y * k) / 2, n.x * k, n.y * k};
        r = fit;
    }
    mesh.AddQuad(r, c);
}

void Image::Draw(UiDrawContext& context) {
    if (IsSliced(*this) && !context.stretchToScreen) {
        DrawSliced(context);
        return;
    }
    mesh_.Clear();
    OnPopulateMesh(mesh_, context);
    // An empty mesh, such as a fill amount of 0, ends here before a texture is requested.
    if (mesh_.vertices.empty()) return;
    const Texture* texture = nullptr;
    if (sprite) {
        Vector2 ppu = PixelsPerUnit(transform(), context.scaleFactor());
        Vector2 n = sprite->nativeSize();
        if (context.stretchToScreen) {
            // Rasterised at the stretched size, not the size inside the reference area.
            float k = std::max(context.stretchToScreen->width / std::max(1e-3f, n.x),
                               context.stretchToScreen->height / std::max(1e-3f, n.y));
            if (k <= 0) return;
            texture = SpriteAt(context.renderer(), *sprite, RasterScale(k));
        } else {
            Vector2 size = transform().sizeDelta;
            Vector2 drawn{std::abs(size.x) * ppu.x, std::abs(size.y) * ppu.y};
            // Must agree with the fitting in OnPopulateMesh: a fitted sprite takes the smaller
            // ratio, while a stretched one takes the larger so neither axis is rasterised too
            // small.
            const bool fit = preserveAspect && type == Type::Simple;
            float k =
                fit ? std::min(drawn.x / std::max(1e-3f, n.x), drawn.y / std::max(1e-3f, n.y))
                    : std::max(drawn.x / std::max(1e-3f, n.x), drawn.y / std::max(1e-3f, n.y));
            if (k <= 0) return;
            // q / k corrects the drawn size for the chosen raster step. A 50 x 50 sprite drawn at
            // 100 x 40 pixels has k = 2; if q is also 2, the texture is exactly 100 x 40.
            const float q = RasterScale(k);
            // Rasterised at the size drawn (a fitted sprite keeps its proportions), so the
            // texture is copied as it is rather than stretched every frame.
            texture =
                fit ? SpriteAt(context.renderer(), *sprite, q)
                    : context.renderer().SpriteTexture(sprite->path(), ToPixels(drawn.x * q / k),
                                                       ToPixels(drawn.y * q / k));
        }
        // A sprite that cannot be drawn shows nothing rather than a flat block.
        if (!texture) return;
    }
    context.DrawMesh(transform(), mesh_, texture);
}

// Needs a non-null sprite, which the IsSliced test in Draw ensures.
void Image::DrawSliced(UiDrawContext& context) {
    const Rect r = LocalRect();
    if (r.width <= 0 || r.height <= 0) return;
    const Vector2 ppu = PixelsPerUnit(transform(), context.scaleFactor());
    // The larger axis sets the raster step, and px below keeps the two axes in proportion.
    const float k = std::max(ppu.x, ppu.y);
    if (k <= 0) return;
    const float q = RasterScale(k);
    // Pixels per local unit of the composed texture (a scale still moving is drawn from
    // the nearest cached step, stretched a little).
    const Vector2 px{ppu.x * q / k, ppu.y * q / k};
    const Vector2 n = sprite->nativeSize();
    const SpriteBorder& b = sprite->border();
    const auto [fx, fy] = SliceShrink(r, b);
    const int w = ToPixels(r.width * px.x), h = ToPixels(r.height * px.y);
    // Limits an inset to the texture it belongs to, even when a border is larger than the sprite.
    auto edge = [](float v, int limit) {
        return std::clamp(static_cast<int>(std::lround(v)), 0, limit);
    };
    // The source insets cut up the sprite rasterised at q; the insets further down place those
    // pieces in the w x h result, with the shrink applied.
    const int sw = ToPixels(n.x * q), sh = ToPixels(n.y * q);
    const PixelInsets source{edge(b.left * q, sw), edge(b.top * q, sh), edge(b.right * q, sw),
                             edge(b.bottom * q, sh)};
    PixelInsets insets{edge(b.left * fx * px.x, w), edge(b.top * fy * px.y, h),
                       edge(b.right * fx * px.x, w), edge(b.bottom * fy * px.y, h)};
    // Rounding can make opposite insets overlap: in a width of 5, borders of 2.5 and 2.5 both
    // round to 3, so the right one is cut to 2.
    insets.right = std::min(insets.right, w - insets.left);
    insets.bottom = std::min(insets.bottom, h - insets.top);
    const Texture* texture =
        context.renderer().SlicedSpriteTexture(sprite->path(), sw, sh, source, w, h, insets);
    if (!texture) return;
    mesh_.Clear();
    mesh_.AddQuad(r, DrawColor(context));
    context.DrawMesh(transform(), mesh_, texture);
}

}  // namespace engine
