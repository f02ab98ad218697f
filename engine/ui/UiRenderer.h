#pragma once
// Draws every active root canvas of a world through a Renderer: canvases in
// ascending sortingOrder (ties in hierarchy order), each tree in hierarchy order,
// with CanvasGroup alpha, RectMask clipping and the scaler's letter-box. The bars
// outside the letter-boxed area are painted once per frame, before any canvas.
#include "engine/core/Math.h"

namespace engine {

class Renderer;
class World;

class UiRenderer {
public:
    // The one colour of the letter-box bars (and of the default frame clear).
    static constexpr Color kLetterboxColor = Color::FromRgb(0x2A1810);

    // Draws into the current frame (no Begin/EndFrame); sets Canvas::SetScreenSize.
    static void Draw(World& world, Renderer& renderer);
    // One whole frame: BeginFrame(clear), Draw, EndFrame.
    static void RenderFrame(World& world, Renderer& renderer, Color clear = kLetterboxColor);
    // Registers the world's Render-phase hook that draws each frame and presents it
    // only when it differs from the last one presented (FramePresenter); returns the
    // hook id. The renderer must outlive the hook (remove it with World::RemoveFrameHook).
    static int Attach(World& world, Renderer& renderer);
};

}  // namespace engine
