// Stroke order: opening the packed stroke table of the build's content tree, decoding
// one character, rasterising a many-stroke character for writing, and one frame of the
// writing (the brush's pixels picked and the picture marked for upload).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "puzzle/StrokeTable.h"
#include "ui/windows/StrokeOrderView.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(IDIOM_BINARY_DIR) / "content";
constexpr char32_t kManyStrokes = U'覆';  // 18 strokes

// Gives an empty string when the file cannot be opened, since nothing is then streamed into the
// buffer; the callers test for that and skip their benchmark.
std::string PackedBytes() {
    std::ifstream in(kContent / "Data/Strokes.bin", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_OpenTable(benchmark::State& state) {
    const std::string bytes = PackedBytes();
    if (bytes.empty()) return state.SkipWithError("no packed content; build the content target");
    // The decoded table is a temporary, so each pass pays for building it and for destroying it.
    for (auto _ : state) benchmark::DoNotOptimize(StrokeTable::Decode(bytes));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond);

void BM_DecodeCharacter(benchmark::State& state) {
    const std::string bytes = PackedBytes();
    if (bytes.empty()) return state.SkipWithError("no packed content; build the content target");
    for (auto _ : state) {
        state.PauseTiming();
        // A new table for each pass, made with the clock stopped, so nothing an earlier Find may
        // have left in a table can shorten the timed one.
        auto table = StrokeTable::Decode(bytes);
        state.ResumeTiming();
        benchmark::DoNotOptimize(table->Find(kManyStrokes));
    }
}
BENCHMARK(BM_DecodeCharacter)->Unit(benchmark::kMicrosecond);

// The smallest scene that can write a character: a cell object with the view, and a child object
// with the picture it draws into. The world is made current and the content root set before the
// view exists, and the view pointer is good only while this struct's world lives.
struct Writer {
    engine::World world;
    StrokeOrderView* view = nullptr;
    Writer() {
        engine::World::SetCurrent(&world);
        engine::Resources::SetRoot(kContent);
        engine::GameObject* go = world.CreateGameObject("Cell");
        view = go->AddComponent<StrokeOrderView>();
        view->picture = world.CreateGameObject("Strokes", go)->AddComponent<engine::RawImage>();
    }
};

void BM_StartWriting(benchmark::State& state) {
    Writer w;
    // This first Play stays outside the loop, so work done once, on first use, is not timed, and a
    // character without strokes ends the run here.
    if (!w.view->Play(kManyStrokes)) return state.SkipWithError("no strokes for the character");
    for (auto _ : state) benchmark::DoNotOptimize(w.view->Play(kManyStrokes));
}
BENCHMARK(BM_StartWriting)->Unit(benchmark::kMillisecond);

void BM_WritingFrame(benchmark::State& state) {
    Writer w;
    if (!w.view->Play(kManyStrokes)) return state.SkipWithError("no strokes for the character");
    for (auto _ : state) {
        w.world.Step(1.0f / 60);
        // A finished writing is started again with the clock stopped, so the timed steps advance a
        // writing under way and restarts stay off the figure.
        if (!w.view->playing()) {
            state.PauseTiming();
            w.view->Play(kManyStrokes);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WritingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
