// Offscreen software rendering of the game's puzzle screen at 540 x 960, as the game
// assembles it, against a bare loop that draws the very same textured quads straight
// through the renderer, in the same run (the ratio is printed at the end). The
// difference is the cost of the UI walk (hierarchy, transforms, cache lookups) and of
// anything drawn that the bare loop does not repeat.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "bench/BenchSession.h"
#include "bench/RatioReporter.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "game/SceneManager.h"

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
    const Texture* SlicedSpriteTexture(std::string_view p, int sw, int sh, PixelInsets si, int w,
                                       int h, PixelInsets in) override {
        return inner_.SlicedSpriteTexture(p, sw, sh, si, w, h, in);
    }
    const Texture* TextTexture(std::string_view t, int s, bool b) override {
        return inner_.TextTexture(t, s, b);
    }
    const Texture* PixelTexture(std::string_view k, int w, int h, std::span<const uint8_t> px,
                                long long revision) override {
        return inner_.PixelTexture(k, w, h, px, revision);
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

// The game as it assembles itself (headless, null renderer for its own frames), with
// the puzzle screen open on level 1 once its slide-in has ended, drawn through an SDL
// offscreen renderer of the game's 540 x 960 size.
struct Fixture {
    std::filesystem::path data = bench::DataFolder("render");
    app::GameSession session;
    std::unique_ptr<Renderer> renderer;
    std::ostringstream out, err;
    std::string error;

    Fixture() {
        if (!bench::HasContent()) {
            error = "no packed content in the build folder";
            return;
        }
        std::filesystem::remove_all(data);
        if (session.Start(bench::HeadlessOptions(data), "", out, err) ||
            !bench::ReachHome(session)) {
            error = "the home screen did not come up";
            return;
        }
        renderer =
            CreateSdlOffscreenRenderer(session.renderer().Width(), session.renderer().Height());
        if (!renderer) {
            error = "no offscreen renderer";
            return;
        }
        SceneManager::Instance()->OpenFillGameScene();
        for (int i = 0; i < 120; ++i) session.world().Step(1.0f / 60);  // wait + slide-in
    }
    ~Fixture() {
        renderer.reset();
        session.Finish();
        std::filesystem::remove_all(data);
    }
};

void BM_PuzzleScreenFrame(benchmark::State& state) {
    Fixture f;
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    UiRenderer::RenderFrame(f.session.world(), *f.renderer);  // warm the caches
    const RenderStats before = f.renderer->stats();
    for (auto _ : state) {
        // Game logic runs outside the timing: this measures drawing the screen.
        state.PauseTiming();
        f.session.world().Step(1.0f / 60);
        state.ResumeTiming();
        UiRenderer::RenderFrame(f.session.world(), *f.renderer);
    }
    const RenderStats& after = f.renderer->stats();
    const auto frames = static_cast<double>(after.frames - before.frames);
    state.counters["draws/frame"] =
        static_cast<double>(after.drawCalls - before.drawCalls) / frames;
    state.counters["rasterised"] =
        static_cast<double>(after.spriteRasterised - before.spriteRasterised +
                            after.textRasterised - before.textRasterised);
}

void BM_BareTexturedQuads(benchmark::State& state) {
    Fixture f;
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    RecordingRenderer rec(*f.renderer);
    UiRenderer::RenderFrame(f.session.world(), rec);
    long long frames = 0;
    for (auto _ : state) {
        // The renderer evicts textures unused for 600 frames; the replay does not use
        // them through the cache, so a fresh recording keeps them alive.
        if (++frames % 500 == 0) {
            state.PauseTiming();
            rec.calls.clear();
            UiRenderer::RenderFrame(f.session.world(), rec);
            state.ResumeTiming();
        }
        f.renderer->BeginFrame(Color::Black());
        for (const auto& c : rec.calls) f.renderer->DrawGeometry(c.texture, c.vertices, c.indices);
        f.renderer->EndFrame();
    }
    state.counters["quads/frame"] = static_cast<double>(rec.calls.size());
}

}  // namespace

BENCHMARK(BM_PuzzleScreenFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTexturedQuads)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"BM_PuzzleScreenFrame", "BM_BareTexturedQuads"}});
}
