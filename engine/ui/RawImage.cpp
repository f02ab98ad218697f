/*
 * Draws a pixel buffer filled by the game as one quad, passing the renderer a key and revision
 * with the pixels.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Renderer.h"

namespace engine {

RawImage::RawImage() {
    static long long next = 0;
    // The shared counter gives each constructed image a different key.
    key_ = "RawImage#" + std::to_string(++next);
}

void RawImage::Resize(int width, int height) {
    // Negative sizes become 0, which empties the buffer and makes Draw return early.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    MarkChanged();
}

void RawImage::Draw(UiDrawContext& context) {
    if (width_ <= 0 || height_ <= 0) return;
    const Texture* texture =
        context.renderer().PixelTexture(key_, width_, height_, pixels_, revision_);
    if (!texture) return;
    mesh_.Clear();
    mesh_.AddQuad(LocalRect(), DrawColor(context));
    context.DrawMesh(transform(), mesh_, texture);
}

}  // namespace engine
