#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FramePresenter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

PixelRect ToPixels(float x0, float y0, float x1, float y1) {
    int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
    int ix1 = static_cast<int>(std::ceil(x1)), iy1 = static_cast<int>(std::ceil(y1));
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

// The smallest rectangle with `local`'s proportions that covers the screen, centred:
// art keeps its shape and is cropped on the long side of the window.
Rect CoverScreen(Rect local, Vector2 screen) {
    if (local.width <= 0 || local.height <= 0) return {0, 0, screen.x, screen.y};
    float k = std::max(screen.x / local.width, screen.y / local.height);
    float w = local.width * k, h = local.height * k;
    return {(screen.x - w) / 2, (screen.y - h) / 2, w, h};
}

// The area outside the letter-boxed game area, painted once before any canvas so that
// every canvas (tips and effects included) leaves it alone; graphics that fill the
// letter-box then draw over it like over any other background.
void PaintLetterboxBars(Renderer& renderer, const PixelRect& game, Vector2 screen) {
    const Color bars = UiRenderer::kLetterboxColor;
    const int W = static_cast<int>(screen.x), H = static_cast<int>(screen.y);
    if (game.y > 0) renderer.FillRect({0, 0, W, game.y}, bars);
    if (game.y + game.h < H) renderer.FillRect({0, game.y + game.h, W, H - game.y - game.h}, bars);
    if (game.x > 0) renderer.FillRect({0, game.y, game.x, game.h}, bars);
    if (game.x + game.w < W)
        renderer.FillRect({game.x + game.w, game.y, W - game.x - game.w, game.h}, bars);
}

// The letter-boxed part of the screen of `canvas`, or nothing when it fills the screen.
std::optional<PixelRect> LetterboxedArea(const Canvas& canvas, Vector2 screen) {
    Rect view = canvas.ScreenViewport();
    if (view.width >= screen.x - 0.5f && view.height >= screen.y - 0.5f) return std::nullopt;
    return ToPixels(view.x, view.y, view.x + view.width, view.y + view.height);
}

}  // namespace

void UiRenderer::Draw(World& world, Renderer& renderer) {
    Canvas::SetScreenSize(renderer.Width(), renderer.Height());
    const Vector2 screen = Canvas::ScreenSize();
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : RootCanvasesInDrawOrder(world))
        if (canvas->gameObject()->activeInHierarchy()) canvases.push_back(canvas);
    // Every canvas maps the same reference area, so the first boxed one gives the bars.
    for (Canvas* canvas : canvases)
        if (std::optional<PixelRect> game = LetterboxedArea(*canvas, screen)) {
            PaintLetterboxBars(renderer, *game, screen);
            break;
        }
    for (Canvas* canvas : canvases) {
        canvas->Refresh();
        const std::optional<PixelRect> baseClip = LetterboxedArea(*canvas, screen);
        std::optional<PixelRect> clip = baseClip;
        renderer.SetClip(clip);
        UiDrawContext ctx(renderer, *canvas);
        auto onClip = [&](const UiVisit& state) {
            if (!state.clip) {
                clip = baseClip;
                renderer.SetClip(clip);
                return;
            }
            const Rect& r = *state.clip;
            Vector2 a = canvas->WorldToScreen({r.x, r.y + r.height, 0});
            Vector2 b = canvas->WorldToScreen({r.x + r.width, r.y, 0});
            PixelRect px = ToPixels(a.x, a.y, b.x, b.y);
            if (baseClip) {
                int x0 = std::max(px.x, baseClip->x), y0 = std::max(px.y, baseClip->y);
                int x1 = std::min(px.x + px.w, baseClip->x + baseClip->w);
                int y1 = std::min(px.y + px.h, baseClip->y + baseClip->h);
                px = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            }
            clip = px;
            renderer.SetClip(clip);
        };
        // Under a RectMask a filler draws as usual: the mask, not the window, bounds it.
        const bool boxed = baseClip.has_value();
        VisitGraphics(
            *canvas,
            [&](Graphic& g, const UiVisit& state) {
                ctx.groupAlpha = state.alpha;
                if (boxed && g.fillsLetterbox && !state.clip) {
                    ctx.stretchToScreen = CoverScreen(g.LocalRect(), screen);
                    renderer.SetClip(std::nullopt);
                    g.Draw(ctx);
                    renderer.SetClip(clip);
                    ctx.stretchToScreen.reset();
                    return;
                }
                g.Draw(ctx);
            },
            onClip, /*skipTransparent=*/true);
        renderer.SetClip(std::nullopt);
    }
}

void UiRenderer::RenderFrame(World& world, Renderer& renderer, Color clear) {
    renderer.BeginFrame(clear);
    Draw(world, renderer);
    renderer.EndFrame();
}

int UiRenderer::Attach(World& world, Renderer& renderer) {
    World* w = &world;
    Renderer* r = &renderer;
    auto presenter = std::make_shared<FramePresenter>();
    return world.AddFrameHook(
        FramePhase::Render, [w, r, presenter] { presenter->RenderFrame(*w, *r, kLetterboxColor); });
}

}  // namespace engine
