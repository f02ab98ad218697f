// Offscreen software rendering of a full puzzle screen at 540 x 960 (81 cells, 12
// tiles, 4 coins in flight, texts), against a bare loop that draws the very same
// textured quads straight through the renderer, in the same run. The difference is
// the cost of the UI walk (hierarchy, transforms, layout lookups, cache lookups).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/render/PuzzleScene.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using namespace engine;

// Passes everything through and keeps a copy of the geometry drawn in one frame.
class RecordingRenderer final : public Renderer {
public:
    explicit RecordingRenderer(Renderer& inner) : inner_(inner) {}
    struct Call {
        const Texture* texture;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }
    void BeginFrame(Color c) override { inner_.BeginFrame(c); }
    void EndFrame() override { inner_.EndFrame(); }
    const Texture* SpriteTexture(std::string_view p, int w, int h) override {
        return inner_.SpriteTexture(p, w, h);
    }
    const Texture* TextTexture(std::string_view t, int s, bool b) override {
        return inner_.TextTexture(t, s, b);
    }
    void DrawGeometry(const Texture* t, std::span<const RenderVertex> v,
                      std::span<const int> i) override {
        calls.push_back({t, {v.begin(), v.end()}, {i.begin(), i.end()}});
        inner_.DrawGeometry(t, v, i);
    }
    void FillRect(PixelRect r, Color c) override { inner_.FillRect(r, c); }
    void SetClip(std::optional<PixelRect> r) override { inner_.SetClip(r); }
    std::vector<uint8_t> ReadPixels() override { return inner_.ReadPixels(); }
    bool SavePng(const std::filesystem::path& f) override { return inner_.SavePng(f); }
    bool PollEvents(std::vector<InputEvent>& out) override { return inner_.PollEvents(out); }

private:
    Renderer& inner_;
};

struct Fixture {
    World world;
    std::unique_ptr<Renderer> renderer;
    scenes::PuzzleScreen screen;
    Fixture() {
        engine::test::UseSourceArt();
        Sprite::ClearCache();
        World::SetCurrent(&world);
        renderer = CreateSdlOffscreenRenderer(540, 960);
        GameObject* canvas = scenes::MakeCanvas(world);
        screen = scenes::BuildPuzzleScreen(world, canvas);
    }
    // Coins move along a curve and spin, as in a flight.
    void Animate(int frame) {
        for (size_t i = 0; i < screen.coins.size(); ++i) {
            float t =
                std::fmod(static_cast<float>(frame) / 60.f + 0.1f * static_cast<float>(i), 1.0f);
            auto& tr = screen.coins[i]->transform();
            tr.localPosition = {Lerp(-300, 250, t), Lerp(0, 890, t * t), 0};
            tr.localRotation = 360 * t;
        }
    }
};

void BM_PuzzleScreenFrame(benchmark::State& state) {
    Fixture f;
    if (!f.renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    UiRenderer::RenderFrame(f.world, *f.renderer);  // warm the caches
    long long calls0 = f.renderer->stats().drawCalls;
    int frame = 0;
    for (auto _ : state) {
        f.Animate(frame++);
        f.world.Step(1.0f / 60);
        UiRenderer::RenderFrame(f.world, *f.renderer);
    }
    state.counters["draws/frame"] =
        static_cast<double>(f.renderer->stats().drawCalls - calls0) / static_cast<double>(frame);
    state.counters["rasterised"] = static_cast<double>(f.renderer->stats().spriteRasterised +
                                                       f.renderer->stats().textRasterised);
}

void BM_BareTexturedQuads(benchmark::State& state) {
    Fixture f;
    if (!f.renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    RecordingRenderer rec(*f.renderer);
    UiRenderer::RenderFrame(f.world, rec);
    for (auto _ : state) {
        f.renderer->BeginFrame(Color::Black());
        for (const auto& c : rec.calls) f.renderer->DrawGeometry(c.texture, c.vertices, c.indices);
        f.renderer->EndFrame();
    }
    state.counters["quads/frame"] = static_cast<double>(rec.calls.size());
}

}  // namespace

BENCHMARK(BM_PuzzleScreenFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTexturedQuads)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
