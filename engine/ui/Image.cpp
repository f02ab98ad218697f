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
    Vector3 o = t.TransformPoint({0, 0, 0});
    float sx = (t.TransformPoint({1, 0, 0}) - o).Length();
    float sy = (t.TransformPoint({0, 1, 0}) - o).Length();
    return {sx * canvasScale, sy * canvasScale};
}

const Texture* SpriteAt(Renderer& r, const Sprite& sprite, float k) {
    Vector2 n = sprite.nativeSize();
    int w = std::clamp(static_cast<int>(std::lround(n.x * k)), 1, 4096);
    int h = std::clamp(static_cast<int>(std::lround(n.y * k)), 1, 4096);
    return r.SpriteTexture(sprite.path(), w, h);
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
    if (amount >= 1) {
        mesh.AddQuad(rect, color);
        return;
    }
    float cx = rect.x + rect.width / 2, cy = rect.y + rect.height / 2;
    float hw = rect.width / 2, hh = rect.height / 2;
    float start = origin == Origin360::Top      ? 90.f
                  : origin == Origin360::Right  ? 0.f
                  : origin == Origin360::Bottom ? 270.f
                                                : 180.f;
    float sweep = amount * 360.f;
    auto uvOf = [&](Vector2 p) {
        return Vector2{(p.x - rect.x) / rect.width, 1 - (p.y - rect.y) / rect.height};
    };
    auto angleAt = [&](float s) { return clockwise ? start - s : start + s; };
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
    std::array<float, 4> corners = {std::atan2(hh, hw) / kDeg2Rad, std::atan2(hh, -hw) / kDeg2Rad,
                                    std::atan2(-hh, -hw) / kDeg2Rad,
                                    std::atan2(-hh, hw) / kDeg2Rad};
    for (float c : corners) {
        float s = clockwise ? start - c : c - start;
        s = std::fmod(std::fmod(s, 360.f) + 360.f, 360.f);
        if (s > 1e-3f && s < sweep - 1e-3f) offsets.push_back(s);
    }
    offsets.push_back(sweep);
    std::sort(offsets.begin(), offsets.end());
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
    if (type == Type::Sliced && sprite && !sprite->border().Empty()) {
        Vector2 n = sprite->nativeSize();
        SpriteBorder b = sprite->border();
        // Borders shrink together when the rectangle is smaller than they are.
        float fx = std::min(1.0f, r.width / std::max(1e-3f, b.left + b.right));
        float fy = std::min(1.0f, r.height / std::max(1e-3f, b.bottom + b.top));
        float xs[4] = {r.x, r.x + b.left * fx, r.x + r.width - b.right * fx, r.x + r.width};
        float ys[4] = {r.y + r.height, r.y + r.height - b.top * fy, r.y + b.bottom * fy, r.y};
        float us[4] = {0, b.left / n.x, 1 - b.right / n.x, 1};
        float vs[4] = {0, b.top / n.y, 1 - b.bottom / n.y, 1};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                Rect cell{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
                if (cell.width <= 0 || cell.height <= 0) continue;
                mesh.AddQuad(cell, c, {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
            }
        return;
    }
    if (preserveAspect && sprite && sprite->nativeSize().x > 0 && sprite->nativeSize().y > 0) {
        Vector2 n = sprite->nativeSize();
        float k = std::min(r.width / n.x, r.height / n.y);
        Rect fit{r.x + (r.width - n.x * k) / 2, r.y + (r.height - n.y * k) / 2, n.x * k, n.y * k};
        r = fit;
    }
    mesh.AddQuad(r, c);
}

void Image::Draw(UiDrawContext& context) {
    mesh_.Clear();
    OnPopulateMesh(mesh_, context);
    if (mesh_.vertices.empty()) return;
    const Texture* texture = nullptr;
    if (sprite) {
        Vector2 ppu = PixelsPerUnit(transform(), context.scaleFactor());
        float k;
        if (context.stretchToScreen) {
            // Rasterised at the stretched size, not the size inside the reference area.
            Vector2 n = sprite->nativeSize();
            k = std::max(context.stretchToScreen->width / std::max(1e-3f, n.x),
                         context.stretchToScreen->height / std::max(1e-3f, n.y));
        } else if (type == Type::Sliced && !sprite->border().Empty()) {
            k = std::max(ppu.x, ppu.y);
        } else {
            Vector2 n = sprite->nativeSize();
            Vector2 size = transform().sizeDelta;
            k = std::max(std::abs(size.x) * ppu.x / std::max(1e-3f, n.x),
                         std::abs(size.y) * ppu.y / std::max(1e-3f, n.y));
            if (preserveAspect && type == Type::Simple)
                k = std::min(std::abs(size.x) * ppu.x / std::max(1e-3f, n.x),
                             std::abs(size.y) * ppu.y / std::max(1e-3f, n.y));
        }
        if (k <= 0) return;
        texture = SpriteAt(context.renderer(), *sprite, RasterScale(k));
        // A sprite that cannot be drawn shows nothing rather than a flat block.
        if (!texture) return;
    }
    context.DrawMesh(transform(), mesh_, texture);
}

}  // namespace engine
