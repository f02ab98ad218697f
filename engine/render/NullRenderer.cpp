/*
 * Implements the renderer interface without drawing, keeping only the counters and cache behaviour
 * that callers can observe. Texture requests return placeholders with a null native handle and
 * count as work on first use; draw calls only add to the statistics. Sprite paths are not looked
 * up, so a missing file still yields a texture and spriteMissing stays 0.
 */
#include <map>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Draws nothing but behaves like a caching back end: the first request of a sprite
// size or a string counts as a rasterisation, later ones hit the cache.
class NullRenderer final : public Renderer {
public:
    NullRenderer(int w, int h) : width_(w), height_(h) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void BeginFrame(Color) override {}
    void EndFrame() override { ++stats_.frames; }

    const Texture* SpriteTexture(std::string_view path, int w, int h) override {
        if (w <= 0 || h <= 0) return nullptr;
        std::string key = std::string(path) + "|" + std::to_string(w) + "x" + std::to_string(h);
        // Returned addresses stay valid for the renderer's lifetime: a std::map does not move its
        // elements, and nothing is evicted here.
        auto [it, inserted] = cache_.try_emplace(key, Texture{w, h, nullptr});
        if (inserted) ++stats_.spriteRasterised;
        return &it->second;
    }
    const Texture* SlicedSpriteTexture(std::string_view path, int sw, int sh, PixelInsets si, int w,
                                       int h, PixelInsets in) override {
        if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) return nullptr;
        // Shares cache_ with plain sprites and text; the "S|" and "T|" prefixes mark the other two
        // kinds of key.
        std::string key = SlicedKey(path, sw, sh, si, w, h, in);
        auto [it, inserted] = cache_.try_emplace(key, Texture{w, h, nullptr});
        if (inserted) ++stats_.spriteRasterised;
        return &it->second;
    }
    const Texture* TextTexture(std::string_view text, int size, bool bold) override {
        if (text.empty() || size <= 0) return nullptr;
        // Size 24 gives "T|24|Hi", or "T|24b|Hi" in bold. The text comes last, so a "|" inside it
        // cannot be mistaken for a separator.
        std::string key = "T|" + std::to_string(size) + (bold ? "b|" : "|") + std::string(text);
        // The placeholder is a square of the font size, not the measured width of the text.
        auto [it, inserted] = cache_.try_emplace(key, Texture{size, size, nullptr});
        if (inserted) ++stats_.textRasterised;
        return &it->second;
    }
    const Texture* PixelTexture(std::string_view key, int w, int h, std::span<const uint8_t> rgba,
                                long long revision) override {
        // Four bytes per pixel: a 2 x 2 picture needs at least 16. The cast makes the product
        // size_t, so it is not computed in int.
        if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return nullptr;
        auto [it, inserted] = pixels_.try_emplace(std::string(key));
        if (inserted || it->second.revision != revision || it->second.texture.width != w ||
            it->second.texture.height != h) {
            // Overwritten in place, so a pointer returned earlier for this key now shows the new
            // size. The same key, size and revision skip this and count no upload.
            it->second = {Texture{w, h, nullptr}, revision};
            ++stats_.pixelUploads;
        }
        return &it->second.texture;
    }
    void DrawGeometry(const Texture*, std::span<const RenderVertex>,
                      std::span<const int> indices) override {
        ++stats_.drawCalls;
        // Three indices make a triangle, so 6 add 2.
        stats_.triangles += static_cast<long long>(indices.size() / 3);
    }
    void FillRect(PixelRect, Color) override { ++stats_.drawCalls; }
    void SetClip(std::optional<PixelRect>) override {}
    std::vector<uint8_t> ReadPixels() override { return {}; }
    bool SavePng(const std::filesystem::path&) override { return false; }
    // There is no window to close, so this keeps reporting that the program should go on and
    // leaves the event list untouched.
    bool PollEvents(std::vector<InputEvent>&) override { return true; }

private:
    int width_, height_;
    struct Pixels {
        Texture texture;
        long long revision = 0;
    };
    // Sprites, nine-slice images and text by request key; caller-drawn pictures are kept apart in
    // pixels_ because they also need a revision.
    std::map<std::string, Texture> cache_;
    std::map<std::string, Pixels> pixels_;
};

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer(int width, int height) {
    return std::make_unique<NullRenderer>(width, height);
}

}  // namespace engine
