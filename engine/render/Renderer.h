#pragma once
// The drawing interface the UI talks to, with two back ends: SDL2 (a resizable
// window, or an offscreen software surface for screenshots without a display) and a
// null back end for headless runs and tests.
//
// Coordinates are output pixels, origin top-left, y down. Everything is drawn as
// textured triangles (a null texture draws flat colour); vertex colours multiply the
// texture (tint and alpha). Sprites and text are rasterised on demand and cached by
// the back end: the same request on a later frame returns the cached texture, so
// nothing is rasterised every frame. Returned texture pointers stay valid until the
// end of the next frame (entries unused for many frames are evicted in EndFrame).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/InputEvent.h"

namespace engine {

struct Texture {
    int width = 0;           // pixels
    int height = 0;          // pixels
    void* native = nullptr;  // back-end object (SDL_Texture*); null in the null back end
};

struct RenderVertex {
    Vector2 position;  // pixels, top-left origin
    Color color;       // multiplies the texture; alpha included
    Vector2 uv;        // 0..1 over the texture
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // top-left origin
};

// Widths of a nine-slice image's edges, in pixels.
struct PixelInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PixelInsets&) const = default;
};

// Counters since the renderer was made; tests use them to prove caching.
struct RenderStats {
    long long frames = 0;
    long long drawCalls = 0;  // DrawGeometry/FillRect calls
    long long triangles = 0;
    long long spriteRasterised = 0;  // SVG (or image) decodes, nine-slice compositions included
    long long textRasterised = 0;    // text strings rasterised
    long long spriteMissing = 0;     // requests for sprites that could not be loaded
    long long pixelUploads = 0;      // PixelTexture uploads (new key or new revision)
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Output size in pixels (window drawable size, or the offscreen surface size).
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Starts a frame by clearing to `clear`; EndFrame presents it (window) and evicts
    // stale cache entries.
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    // The sprite at `resourcePath` ("Art/Cell", resolved through Resources) rasterised
    // at exactly pixelWidth x pixelHeight. Null when the file is missing or unreadable
    // (logged once per path).
    virtual const Texture* SpriteTexture(std::string_view resourcePath, int pixelWidth,
                                         int pixelHeight) = 0;

    // A nine-slice image composed once into a texture of exactly width x height: the
    // sprite rasterised at sourceWidth x sourceHeight, cut along `sourceInsets`, its
    // corners placed in the corners given by `insets` and its edges and middle stretched
    // between them. Cached like SpriteTexture, so a panel costs one plain copy a frame
    // instead of nine stretched pieces. Null when the sprite cannot be loaded.
    virtual const Texture* SlicedSpriteTexture(std::string_view resourcePath, int sourceWidth,
                                               int sourceHeight, PixelInsets sourceInsets,
                                               int width, int height, PixelInsets insets) = 0;

    // One line of UTF-8 text rasterised white at `pixelSize` (the font's point size in
    // pixels); tint it through the vertex colours. Null for empty text or when no font
    // is available.
    virtual const Texture* TextTexture(std::string_view utf8, int pixelSize, bool bold) = 0;

    // A texture of width x height RGBA pixels (8 bits per channel, straight alpha,
    // row-major) that the caller drew itself, kept under `key`. The pixels are uploaded
    // when the key is new or `revision` differs from the one last uploaded under it, so
    // a picture that changes now and then costs one upload per change. Null for a bad
    // size or too few pixels.
    virtual const Texture* PixelTexture(std::string_view key, int width, int height,
                                        std::span<const uint8_t> rgba, long long revision) = 0;

    // Triangles; `indices` index into `vertices` three at a time. `texture` may be null.
    virtual void DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices) = 0;
    virtual void FillRect(PixelRect rect, Color color) = 0;

    // Clips all drawing to `rect` (nothing = no clip).
    virtual void SetClip(std::optional<PixelRect> rect) = 0;

    // Pixels of the last finished frame (or the frame being drawn), RGBA 8 bits per
    // channel, row-major, Width() * Height() * 4 bytes. Empty in the null back end.
    virtual std::vector<uint8_t> ReadPixels() = 0;
    // Writes ReadPixels() as a PNG (parent folders are created). False, with a log line,
    // when it cannot (always false in the null back end).
    virtual bool SavePng(const std::filesystem::path& file) = 0;

    // Moves pending platform input into `out`. False once the user asked to quit.
    virtual bool PollEvents(std::vector<InputEvent>& out) = 0;

    // True once after the platform lost the picture on screen (a window shown again,
    // exposed or resized): the next frame must be drawn in full even if unchanged.
    virtual bool TakeRedrawRequest() { return std::exchange(redrawRequested_, false); }

    const RenderStats& stats() const { return stats_; }

protected:
    // The cache key of a SlicedSpriteTexture request.
    static std::string SlicedKey(std::string_view path, int sw, int sh, PixelInsets si, int w,
                                 int h, PixelInsets in) {
        std::string key = "S|" + std::string(path);
        for (int v : {sw, sh, si.left, si.top, si.right, si.bottom, w, h, in.left, in.top, in.right,
                      in.bottom})
            key += "|" + std::to_string(v);
        return key;
    }

    RenderStats stats_;
    bool redrawRequested_ = false;
};

// The null back end: counts draws, rasterises nothing, keeps a fixed output size.
std::unique_ptr<Renderer> CreateNullRenderer(int width = 1080, int height = 1920);

// SDL2 back ends. Null (with a log line saying why) when SDL cannot provide one.
// The offscreen renderer needs no display: it draws with SDL's software renderer into
// a surface of the given size.
std::unique_ptr<Renderer> CreateSdlWindowRenderer(const std::string& title, int width, int height);
std::unique_ptr<Renderer> CreateSdlOffscreenRenderer(int width, int height);

}  // namespace engine
