/*
 * Draws a world's UI into a recording instead of onto the screen, and passes it to the real
 * renderer only when it differs from the frame shown last. RenderFrame resets current_, has
 * UiRenderer::Draw fill it through Recorder, then either counts a skip or calls Replay and swaps
 * the recording into last_. Texture requests still reach the real renderer during the recording,
 * because the commands keep the pointers it returns. The comparison with last_ counts only while
 * valid_ is set, which happens after a replay and is undone by Invalidate or a redraw request.
 */
#include "engine/ui/FramePresenter.h"

#include <cstring>
#include <utility>

#include "engine/ui/UiRenderer.h"

namespace engine {

namespace {

bool SameRect(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Passes texture requests through to the back end (so rasterising and the cache work as
// in a drawn frame) and records the drawing calls instead of making them.
class Recorder final : public Renderer {
public:
    Recorder(Renderer& inner, FramePresenter::Frame& frame) : inner_(inner), frame_(frame) {}
    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }
    // Empty because Replay makes the real begin and end calls, with the clear colour RenderFrame
    // was given. A skipped frame therefore starts nothing on the back end.
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    const Texture* SpriteTexture(std::string_view p, int w, int h) override {
        return inner_.SpriteTexture(p, w, h);
    }
    const Texture* SlicedSpriteTexture(std::string_view p, int sw, int sh, PixelInsets si, int w,
                                       int h, PixelInsets in) override {
        return inner_.SlicedSpriteTexture(p, sw, sh, si, w, h, in);
    }
    const Texture* TextTexture(std::string_view t, int s, bool b) override {
        return inner_.TextTexture(t, s, b);
    }
    const Texture* PixelTexture(std::string_view k, int w, int h, std::span<const uint8_t> px,
                                long long revision) override {
        // New pixels under the same texture make a different picture.
        frame_.pixelRevisions.push_back(revision);
        return inner_.PixelTexture(k, w, h, px, revision);
    }
    void DrawGeometry(const Texture* t, std::span<const RenderVertex> v,
                      std::span<const int> i) override {
        if (v.empty() || i.empty()) return;
        FramePresenter::Command c;
        c.texture = t;
        // Offsets are read before the append. With one quad stored, the next mesh gets firstVertex
        // 4 and firstIndex 6. Its indices are copied unchanged and still count from its own first
        // vertex, which works because Replay passes that mesh's vertices as a separate span.
        c.firstVertex = static_cast<uint32_t>(frame_.vertices.size());
        c.vertexCount = static_cast<uint32_t>(v.size());
        c.firstIndex = static_cast<uint32_t>(frame_.indices.size());
        c.indexCount = static_cast<uint32_t>(i.size());
        frame_.vertices.insert(frame_.vertices.end(), v.begin(), v.end());
        frame_.indices.insert(frame_.indices.end(), i.begin(), i.end());
        frame_.commands.push_back(c);
    }
    void FillRect(PixelRect r, Color color) override {
        FramePresenter::Command c;
        c.kind = FramePresenter::Command::Kind::Fill;
        c.rect = r;
        c.color = color;
        frame_.commands.push_back(c);
    }
    void SetClip(std::optional<PixelRect> r) override {
        FramePresenter::Command c;
        // An absent rectangle gets its own kind, so it can't be confused with an empty clip
        // rectangle.
        c.kind = r ? FramePresenter::Command::Kind::Clip : FramePresenter::Command::Kind::NoClip;
        if (r) c.rect = *r;
        frame_.commands.push_back(c);
    }
    std::vector<uint8_t> ReadPixels() override { return inner_.ReadPixels(); }
    bool SavePng(const std::filesystem::path& f) override { return inner_.SavePng(f); }
    bool PollEvents(std::vector<InputEvent>& out) override { return inner_.PollEvents(out); }

private:
    Renderer& inner_;
    FramePresenter::Frame& frame_;
};

}  // namespace

// Fields are compared whatever the kind. The ones a kind does not use keep their defaults in both
// commands, so they can't cause a false difference.
bool FramePresenter::Command::operator==(const Command& o) const {
    return kind == o.kind && texture == o.texture && SameRect(rect, o.rect) && color == o.color &&
           vertexCount == o.vertexCount && indexCount == o.indexCount;
}

void FramePresenter::Frame::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
    pixelRevisions.clear();
}

bool FramePresenter::Frame::operator==(const Frame& o) const {
    // Vertices are plain floats; a bytewise compare is exact and fast. Offsets follow
    // from the counts, which the commands compare.
    static_assert(sizeof(RenderVertex) == 8 * sizeof(float));
    // The size test must precede memcmp, which would otherwise read past the shorter array. Bytes
    // are stricter than float equality: 0.0 against -0.0 counts as a change, which costs one extra
    // present but can't leave an old picture on screen.
    return clear == o.clear && width == o.width && height == o.height && commands == o.commands &&
           pixelRevisions == o.pixelRevisions && vertices.size() == o.vertices.size() && indices == o.indices &&
           (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(),
                                            vertices.size() * sizeof(RenderVertex)) == 0);
}

bool FramePresenter::RenderFrame(World& world, Renderer& renderer, Color clear) {
    current_.Clear();
    current_.clear = clear;
    current_.width = renderer.Width();
    current_.height = renderer.Height();
    Recorder recorder(renderer, current_);
    UiRenderer::Draw(world, recorder);
    // Asked after the walk, so a request raised while the UI was being recorded still counts for
    // this frame.
    if (renderer.TakeRedrawRequest()) valid_ = false;
    if (valid_ && current_ == last_) {
        ++skipped_;
        return false;
    }
    Replay(current_, renderer);
    // Must follow Replay, which reads current_. Swapping avoids a copy and leaves the older
    // frame's buffers in current_, to be cleared and refilled next time.
    std::swap(last_, current_);
    valid_ = true;
    ++presented_;
    return true;
}

void FramePresenter::Replay(const Frame& frame, Renderer& renderer) const {
    renderer.BeginFrame(frame.clear);
    for (const Command& c : frame.commands) {
        switch (c.kind) {
            case Command::Kind::Geometry:
                renderer.DrawGeometry(
                    c.texture, std::span(frame.vertices).subspan(c.firstVertex, c.vertexCount),
                    std::span(frame.indices).subspan(c.firstIndex, c.indexCount));
                break;
            case Command::Kind::Fill:
                renderer.FillRect(c.rect, c.color);
                break;
            case Command::Kind::Clip:
                renderer.SetClip(c.rect);
                break;
            case Command::Kind::NoClip:
                renderer.SetClip(std::nullopt);
                break;
        }
    }
    // Turns clipping off whatever the last recorded command left set.
    renderer.SetClip(std::nullopt);
    renderer.EndFrame();
}

}  // namespace engine
