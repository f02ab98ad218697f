/*
 * Draws a 2D scene through SDL2, into a resizable window or an in-memory surface, and turns SDL
 * input into engine events. Sprites, text and raw pixels become textures in one string-keyed
 * cache: a request finds its entry there or builds and uploads a new one, and the pointer it
 * returns is what the geometry call takes. Each request stamps its entry with the current frame
 * number, which advances as a frame ends, and entries left unused for long are destroyed at that
 * point. Callers should therefore ask for a texture again each frame instead of keeping the
 * pointer.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Counted in frames, not seconds, and tested only on every 120th frame. An entry last used in
// frame 0 has age 600 at frame 600, which is not above the limit, so it goes at frame 720.
constexpr long long kEvictAfterFrames = 600;

// Clamping comes first because a float outside the range of Uint8 has no defined conversion.
// Halves round away from zero: 0.5 gives 127.5 and so 128, while 1.2 is clamped and gives 255.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Covers the editing and navigation keys; a letter or digit gives Key::Unknown, and its character
// arrives separately as a text input event. The keypad Enter counts as Enter, and the Android back
// button as Escape.
Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return Key::Unknown;
    }
}

// Owns the SDL objects handed to it. Either window_ or surface_ is null, depending on which
// factory function made the renderer, and a null window_ is how the methods recognise offscreen
// use.
class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface)
        : window_(window), renderer_(renderer), surface_(surface) {
        // Concerns FillRect, which draws with the renderer's own blend mode; textures carry a
        // separate mode, set at upload and again in DrawGeometry.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // The font search runs only if no TrueType font is in use yet, so a font chosen before the
        // renderer was made is kept.
        if (!Fonts::UsingTrueType() && !Fonts::UseTrueType(Fonts::FindCjkFont()))
            Log::Warning("Renderer: no usable font, text will not be drawn");
    }
    // The order matters: textures belong to the renderer and must go before it, and a software
    // renderer draws into surface_, so the surface has to outlive it. The window goes last.
    ~SdlRenderer() override {
        for (auto& [key, entry] : cache_)
            if (entry.texture) SDL_DestroyTexture(entry.texture);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) SDL_DestroyWindow(window_);
        // Balances the SDL_InitSubSystem call in CreateSdlWindowRenderer. The offscreen factory
        // starts no subsystem, so there is nothing to give back without a window.
        if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Measured in output pixels, which on a high-DPI display can exceed the window's size in
    // screen units. Queried on each call, so a resize shows up at once.
    int Width() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return w;
    }
    int Height() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return h;
    }

    void BeginFrame(Color clear) override {
        // Drops a clip left over from the previous frame, which would otherwise cut off this
        // frame's drawing.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                               ToByte(clear.a));
        SDL_RenderClear(renderer_);
    }

    void EndFrame() override {
        // Offscreen there is no window to present to; the result is fetched with ReadPixels or
        // SavePng.
        if (window_) SDL_RenderPresent(renderer_);
        ++stats_.frames;
        ++frame_;
        if (frame_ % 120 == 0) Evict();
    }

    // The result points into a cache_ entry. Adding other entries does not move it, since
    // unordered_map keeps its elements in place, but Evict destroys it once it has gone unused for
    // long enough.
    const Texture* SpriteTexture(std::string_view path, int w, int h) override {
        if (w <= 0 || h <= 0) return nullptr;
        // The size is part of the key, so "a.svg" at 64x32 is stored as "a.svg|64x32" and the same
        // file at another size gets a texture of its own.
        std::string key = std::string(path) + "|" + std::to_string(w) + "x" + std::to_string(h);
        if (auto it = cache_.find(key); it != cache_.end()) {
            it->second.lastUsed = frame_;
            return it->second.texture ? &it->second.info : nullptr;
        }
        SDL_Surface* surface = RasteriseSprite(path, w, h);
        Entry& entry = cache_[key];
        entry.lastUsed = frame_;
        // The entry stays in the cache without a texture, so later calls return null straight away
        // instead of decoding again. As those calls also refresh lastUsed, a failed sprite is not
        // retried while it is still being asked for.
        if (!surface) {
            ++stats_.spriteMissing;
            return nullptr;
        }
        ++stats_.spriteRasterised;
        return Upload(entry, surface);
    }

    // Rasterises the sprite at sw x sh, cuts it at the insets si and rebuilds it at w x h with
    // borders of the size in. The finished image is cached as one texture, so drawing it needs no
    // nine separate pieces.
    const Texture* SlicedSpriteTexture(std::string_view path, int sw, int sh, PixelInsets si, int w,
                                       int h, PixelInsets in) override {
        if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) return nullptr;
        std::string key = SlicedKey(path, sw, sh, si, w, h, in);
        if (auto it = cache_.find(key); it != cache_.end()) {
            it->second.lastUsed = frame_;
            return it->second.texture ? &it->second.info : nullptr;
        }
        SDL_Surface* source = RasteriseSprite(path, sw, sh);
        Entry& entry = cache_[key];
        entry.lastUsed = frame_;
        if (!source) {
            ++stats_.spriteMissing;
            return nullptr;
        }
        SDL_Surface* composed = ComposeNineSlice(source, si, w, h, in);
        // ComposeNineSlice works on its own copy and leaves the source to its caller, so it is
        // freed here whether or not composing worked.
        SDL_FreeSurface(source);
        if (!composed) return nullptr;
        ++stats_.spriteRasterised;
        return Upload(entry, composed);
    }

    // Glyphs are rendered in white so that the vertex colour can tint them: one cached texture
    // serves a string in any colour. Size and weight are in the key, as in "T|24b|Hello" for bold
    // 24.
    const Texture* TextTexture(std::string_view text, int size, bool bold) override {
        if (text.empty() || size <= 0) return nullptr;
        std::string key = "T|" + std::to_string(size) + (bold ? "b|" : "|") + std::string(text);
        if (auto it = cache_.find(key); it != cache_.end()) {
            it->second.lastUsed = frame_;
            return it->second.texture ? &it->second.info : nullptr;
        }
        // Made before the font lookup so that a missing font or a failed rendering is remembered
        // too, as an entry with no texture.
        Entry& entry = cache_[key];
        entry.lastUsed = frame_;
        auto* font = static_cast<TTF_Font*>(Fonts::TtfFont(size, bold));
        if (!font) return nullptr;
        // A string_view need not end in a zero byte, which the C function relies on.
        std::string s(text);
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return nullptr;
        ++stats_.textRasterised;
        return Upload(entry, surface);
    }

    // Shows pixels the caller produces, four bytes each in the order R, G, B, A and with no
    // padding between rows. The caller must pass a different revision when the content changes,
    // because an equal revision at an equal size skips the upload and leaves the old pixels on
    // screen.
    const Texture* PixelTexture(std::string_view key, int w, int h, std::span<const uint8_t> rgba,
                                long long revision) override {
        // A 64x32 image needs 64 * 32 * 4 = 8192 bytes; a longer span is accepted and its tail
        // ignored. The cast makes the product a size_t, so large sizes do not overflow int.
        if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return nullptr;
        Entry& entry = cache_["P|" + std::string(key)];
        entry.lastUsed = frame_;
        if (entry.texture && entry.revision == revision && entry.info.width == w &&
            entry.info.height == h)
            return &entry.info;
        // A texture cannot change its size, so a new size means a new texture. With an equal size
        // the existing one is kept and only its content replaced.
        if (entry.texture && (entry.info.width != w || entry.info.height != h)) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
        }
        if (!entry.texture) {
            entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                              SDL_TEXTUREACCESS_STATIC, w, h);
            // Unlike a failed sprite, this is tried again on the next call, because an entry
            // without a texture falls through to the creation step.
            if (!entry.texture) {
                Log::Warning(std::string("Renderer: cannot make a pixel texture: ") +
                             SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            entry.info = Texture{w, h, entry.texture};
        }
        SDL_UpdateTexture(entry.texture, nullptr, rgba.data(), w * 4);
        entry.revision = revision;
        ++stats_.pixelUploads;
        return &entry.info;
    }

    void DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                      std::span<const int> indices) override {
        if (vertices.empty() || indices.empty()) return;
        // The vector is a member so that its memory is reused from one draw call to the next.
        sdlVerts_.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            const auto& v = vertices[i];
            sdlVerts_[i] = SDL_Vertex{
                {v.position.x, v.position.y},
                {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                {v.uv.x, v.uv.y}};
        }
        auto* tex = texture ? static_cast<SDL_Texture*>(texture->native) : nullptr;
        if (tex) {
            // Opaque art drawn fully opaque is copied, not blended: much cheaper in the
            // software renderer (the full-screen background is most of a frame).
            bool solid = opaque_.count(tex) > 0;
            if (solid)
                for (const auto& v : vertices)
                    if (v.color.a < 0.999f) {
                        // One translucent vertex is enough to need blending for the whole call. At
                        // 0.999 and above ToByte gives 255 (0.999 * 255 is about 254.7), so
                        // treating such a vertex as opaque loses nothing.
                        solid = false;
                        break;
                    }
            // The mode sticks to the texture, so an opaque sprite drawn once while fading must be
            // switched back later. That is why it is compared on each draw and not just set at
            // upload.
            SDL_BlendMode mode = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            SDL_BlendMode current;
            if (SDL_GetTextureBlendMode(tex, &current) == 0 && current != mode)
                SDL_SetTextureBlendMode(tex, mode);
        }
        SDL_RenderGeometry(renderer_, tex, sdlVerts_.data(), static_cast<int>(sdlVerts_.size()),
                           indices.data(), static_cast<int>(indices.size()));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<long long>(indices.size() / 3);
    }

    void FillRect(PixelRect rect, Color color) override {
        SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                               ToByte(color.a));
        SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRect(renderer_, &r);
        ++stats_.drawCalls;
    }

    void SetClip(std::optional<PixelRect> rect) override {
        if (!rect) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        // Negative sizes, such as those from two rectangles that do not overlap, become zero.
        SDL_Rect r{rect->x, rect->y, std::max(0, rect->w), std::max(0, rect->h)};
        SDL_RenderSetClipRect(renderer_, &r);
    }

    // Returns rows from top to bottom, four bytes per pixel in the order R, G, B, A, with no
    // padding. An empty vector means the read failed; the clip is put back in either case.
    std::vector<uint8_t> ReadPixels() override {
        int w = Width(), h = Height();
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        // Reading needs the whole target, not the current clip.
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        bool clipped = SDL_RenderIsClipEnabled(renderer_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                 w * 4) != 0) {
            Log::Error(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
            pixels.clear();
        }
        if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
        return pixels;
    }

    // Creates the parent directories if needed. An error there is not reported by itself, but the
    // write that follows then fails and is logged.
    bool SavePng(const std::filesystem::path& file) override {
        auto pixels = ReadPixels();
        if (pixels.empty()) return false;
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        // The surface borrows the memory of pixels instead of copying it, so pixels must live
        // until the surface has been freed.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Width(), Height(), 32,
                                                            Width() * 4, SDL_PIXELFORMAT_RGBA32);
        bool ok = s && IMG_SavePNG(s, file.string().c_str()) == 0;
        if (!ok) Log::Error("Renderer: cannot write " + file.string() + ": " + IMG_GetError());
        if (s) SDL_FreeSurface(s);
        return ok;
    }

    // Empties SDL's queue and appends to out without clearing it. Returns false once a quit
    // request was seen, though the events queued behind it are still delivered. Without a window
    // there is no input, and the answer is true.
    bool PollEvents(std::vector<InputEvent>& out) override {
        if (!window_) return true;
        bool keepRunning = true;
        SDL_Event e;
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        // Mouse positions come in window units while drawing uses output pixels. For an 800 wide
        // window with a 1600 pixel output sx is 2, so a click at x = 100 is reported at 200. The
        // max avoids a division by zero.
        float sx = static_cast<float>(Width()) / static_cast<float>(std::max(1, ww));
        float sy = static_cast<float>(Height()) / static_cast<float>(std::max(1, wh));
        while (SDL_PollEvent(&e)) {
            InputEvent ev;
            switch (e.type) {
                case SDL_QUIT:
                    keepRunning = false;
                    ev.type = InputEventType::Quit;
                    out.push_back(ev);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                        e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        ev.type = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED
                                      ? InputEventType::FocusGained
                                      : InputEventType::FocusLost;
                        out.push_back(ev);
                    }
                    // The window's content may be lost or the wrong size after these events, so a
                    // new frame is asked for even if nothing in the scene has changed.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED)
                        redrawRequested_ = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Touches also arrive as fingers; skip their synthetic mouse copies.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                            : InputEventType::PointerUp;
                    ev.position = {static_cast<float>(e.button.x) * sx,
                                   static_cast<float>(e.button.y) * sy};
                    out.push_back(ev);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    ev.type = InputEventType::PointerMove;
                    ev.position = {static_cast<float>(e.motion.x) * sx,
                                   static_cast<float>(e.motion.y) * sy};
                    out.push_back(ev);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION:
                    ev.type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                              : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                       : InputEventType::PointerMove;
                    // Squeezes SDL's 64-bit finger id into a positive int: id 0 becomes 1 and id
                    // 2000005 becomes 6.
                    ev.pointerId = static_cast<int>(e.tfinger.fingerId % 1000000) + 1;
                    // Finger positions are fractions of the window from 0 to 1, so they are
                    // multiplied by the output size and not by sx and sy.
                    ev.position = {e.tfinger.x * static_cast<float>(Width()),
                                   e.tfinger.y * static_cast<float>(Height())};
                    out.push_back(ev);
                    break;
                case SDL_TEXTINPUT:
                    ev.type = InputEventType::TextInput;
                    ev.text = e.text.text;
                    out.push_back(ev);
                    break;
                case SDL_KEYDOWN:
                    ev.type = InputEventType::KeyDown;
                    // Keys that MapKey does not know are passed on as Key::Unknown, and repeats
                    // from a held key are passed on like first presses.
                    ev.key = MapKey(e.key.keysym.sym);
                    out.push_back(ev);
                    break;
                default:
                    break;
            }
        }
        return keepRunning;
    }

private:
    // An entry with a null texture records a request that failed. For the others info.native is
    // the same pointer as texture, which is how DrawGeometry gets back to the SDL object.
    struct Entry {
        SDL_Texture* texture = nullptr;
        Texture info;
        long long lastUsed = 0;
        long long revision = 0;  // of the pixels uploaded (PixelTexture)
    };

    // Takes over the surface and frees it on success and failure alike, so callers must not touch
    // it afterwards. Opacity and size are read first for that reason.
    const Texture* Upload(Entry& entry, SDL_Surface* surface) {
        bool opaque = IsOpaque(surface);
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.info = Texture{surface->w, surface->h, entry.texture};
        SDL_FreeSurface(surface);
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        // Lets DrawGeometry copy this texture instead of blending it. Textures from PixelTexture
        // are not recorded here, so they are blended even if their pixels are all opaque.
        if (opaque) opaque_.insert(entry.texture);
        return &entry.info;
    }

    // Looks for a pixel whose alpha bits are not all set and stops at the first. A layout it
    // cannot scan, or a surface it cannot lock, counts as not opaque, which costs only speed
    // because blending still draws it correctly.
    static bool IsOpaque(SDL_Surface* s) {
        if (!s->format->Amask) return true;
        if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
        bool opaque = true;
        for (int y = 0; y < s->h && opaque; ++y) {
            // Steps by pitch and not by width, since a surface may pad its rows.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] & s->format->Amask) != s->format->Amask) {
                    opaque = false;
                    break;
                }
        }
        SDL_UnlockSurface(s);
        return opaque;
    }

    // Reads a file once and keeps its bytes for the renderer's lifetime; Evict does not touch
    // them, so a sprite that returns after eviction is decoded without being read again. An empty
    // vector marks a file that was not found, which also limits the warning to one per path.
    const std::vector<unsigned char>* FileBytes(std::string_view path) {
        std::string key(path);
        if (auto it = files_.find(key); it != files_.end())
            return it->second.empty() ? nullptr : &it->second;
        auto& bytes = files_[key];
        if (auto loaded = Resources::LoadBytes(path)) bytes = std::move(*loaded);
        if (bytes.empty()) Log::Warning("Renderer: sprite \"" + key + "\" not found");
        return bytes.empty() ? nullptr : &bytes;
    }

    // The nine pieces of `source` (cut at `si`) stretched into a w x h surface whose
    // edges are `in`. Pieces are copied, not blended, so edge alpha stays as drawn.
    static SDL_Surface* ComposeNineSlice(SDL_Surface* source, PixelInsets si, int w, int h,
                                         PixelInsets in) {
        // The linear stretch needs both surfaces in the same 32-bit format, hence the conversion.
        SDL_Surface* src = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!src || !out) {
            Log::Warning(std::string("Renderer: cannot compose a nine-slice image: ") +
                         SDL_GetError());
            if (src) SDL_FreeSurface(src);
            if (out) SDL_FreeSurface(out);
            return nullptr;
        }
        SDL_FillRect(out, nullptr, 0);
        // Four cut positions per axis bound three strips. A 30 pixel source with insets of 10
        // gives 0, 10, 20, 30, and a 100 pixel target with the same insets gives 0, 10, 90, 100:
        // the corners keep their 10 pixels and the middle grows from 10 to 80.
        const int sx[4] = {0, si.left, src->w - si.right, src->w};
        const int sy[4] = {0, si.top, src->h - si.bottom, src->h};
        const int dx[4] = {0, in.left, w - in.right, w};
        const int dy[4] = {0, in.top, h - in.bottom, h};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                SDL_Rect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
                SDL_Rect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
                // A strip can be empty when an inset is zero, or negative when the insets exceed
                // the size: 10 + 10 in a width of 15 gives a middle of -5. Such pieces are skipped
                // and draw nothing.
                if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
                // An equal size needs no filtering, so the piece is copied exactly.
                if (from.w == to.w && from.h == to.h) {
                    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(src, &from, out, &to);
                } else {
                    SDL_SoftStretchLinear(src, &from, out, &to);
                }
            }
        SDL_FreeSurface(src);
        return out;
    }

    // Exactly w x h: the SVG loader keeps the document's proportions and rounds its
    // scaled size up, so its surface can miss the size asked for (by a pixel even when
    // the proportions match), and a texture that is not the drawn size is stretched
    // again on every frame it is drawn.
    static SDL_Surface* ToExactSize(SDL_Surface* surface, int w, int h) {
        // Null passes through, so the result of a failed load can be handed in directly. Otherwise
        // the argument is used up: the caller owns only the surface returned, which may be the
        // same one.
        if (!surface || (surface->w == w && surface->h == h)) return surface;
        SDL_Surface* src = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!src || !out || SDL_SoftStretchLinear(src, nullptr, out, nullptr) != 0) {
            if (src) SDL_FreeSurface(src);
            if (out) SDL_FreeSurface(out);
            return surface;  // the surface as loaded still draws, stretched
        }
        SDL_FreeSurface(src);
        SDL_FreeSurface(surface);
        return out;
    }

    // Decodes the file into a surface that the caller must free, or returns null. The size asked
    // for applies to SVG files only; other images come back in their own size.
    SDL_Surface* RasteriseSprite(std::string_view path, int w, int h) {
        const auto* bytes = FileBytes(path);
        if (!bytes) return nullptr;
        // The stream reads straight from the cached file bytes without copying them, which works
        // because files_ keeps them in place.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        SDL_Surface* surface = nullptr;
        bool svg = IMG_isSVG(rw);
        // The format test reads from the stream, so decoding has to start again from the
        // beginning.
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        if (svg) {
            surface = ToExactSize(IMG_LoadSizedSVG_RW(rw, w, h), w, h);
            // The SVG loader leaves the stream open, while IMG_Load_RW closes it itself when given
            // 1. Each branch thus closes it once.
            SDL_RWclose(rw);
        } else {
            surface = IMG_Load_RW(rw, 1);
        }
        if (!surface) {
            std::string key(path);
            // The insert succeeds only the first time, so a broken file asked for at many sizes is
            // logged once.
            if (badFiles_.insert(key).second)
                Log::Warning("Renderer: cannot rasterise \"" + key + "\": " + IMG_GetError());
        }
        return surface;
    }

    void Evict() {
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
                if (it->second.texture) {
                    // SDL may give a later texture the same address; a pointer left in the set
                    // would make that one count as opaque and be drawn without its transparency.
                    opaque_.erase(it->second.texture);
                    SDL_DestroyTexture(it->second.texture);
                }
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    long long frame_ = 0;
    std::unordered_map<std::string, Entry> cache_;
    std::unordered_map<std::string, std::vector<unsigned char>> files_;
    std::unordered_set<std::string> badFiles_;
    std::unordered_set<SDL_Texture*> opaque_;
    std::vector<SDL_Vertex> sdlVerts_;
};

}  // namespace

// Opens the window and returns null after logging if a step fails, undoing the steps already done
// in reverse order.
std::unique_ptr<Renderer> CreateSdlWindowRenderer(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Renderer: no display: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("Renderer: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software drawing where no accelerated renderer with vertical sync is
    // available.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Needed for the SDL_TEXTINPUT events that PollEvents passes on.
    SDL_StartTextInput();
    return std::make_unique<SdlRenderer>(window, renderer, nullptr);
}

// Draws into a surface in memory, with no window and no video subsystem. On success the renderer
// owns the surface and frees it after the SDL renderer that draws into it.
std::unique_ptr<Renderer> CreateSdlOffscreenRenderer(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Renderer: bad offscreen size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    // ARGB8888 matches the textures SDL_image and SDL_ttf produce, so blits need no
    // per-pixel format conversion.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("Renderer: cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("Renderer: cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(nullptr, renderer, surface);
}

}  // namespace engine
