// Puzzle hot paths: building the word index from a 6,000-entry synthetic idiom table
// and from the packed table of the build's content tree (each against
// a plain nlohmann parse and a plain simdjson parse of the same bytes), loading a
// 6-idiom level with its tray, and generating 6-idiom boards.
//
// Peak heap figures come from the counting operator new below: bytes live at the
// peak of one run minus the bytes live before it.
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/RatioReporter.h"
#include "config/GameplayConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "puzzle/Board.h"
#include "puzzle/FillManager.h"
#include "puzzle/GeneratedLevel.h"
#include "puzzle/Generator.h"
#include "puzzle/IdiomManager.h"
#include "puzzle/IdiomTable.h"
#include "puzzle/WordIndex.h"

// ---- heap accounting ----
namespace {
// Counting is switched on only around the one untimed run that measures the peak,
// so the timed loops pay nothing for it.
std::atomic<bool> g_counting{false};
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};
struct Header {
    size_t size;
    size_t counted;  // also keeps the payload 16-byte aligned
};
void* Allocate(size_t n) {
    auto* h = static_cast<Header*>(std::malloc(n + sizeof(Header)));
    if (!h) throw std::bad_alloc();
    h->size = n;
    if (!g_counting.load(std::memory_order_relaxed)) {
        h->counted = 0;
        return h + 1;
    }
    h->counted = 1;
    const long long live = g_live += static_cast<long long>(n);
    long long peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return h + 1;
}
void Release(void* p) {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    if (h->counted) g_live -= static_cast<long long>(h->size);
    std::free(h);
}
}  // namespace

void* operator new(size_t n) {
    return Allocate(n);
}
void* operator new[](size_t n) {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    Release(p);
}

namespace {

// Bytes held at the peak of fn() beyond what was live before it.
template <class F>
double PeakMiB(F&& fn) {
    const long long before = g_live.load();
    g_peak = before;
    g_counting = true;
    fn();
    g_counting = false;
    return static_cast<double>(g_peak.load() - before) / (1024.0 * 1024.0);
}

// A synthetic table shaped like the packed one: 6,000 four-character idioms over a
// skewed pool of common characters (so words cross), tone-marked syllables, a short
// source and a sentence-long explanation.
const std::string& TableText() {
    static const std::string text = [] {
        engine::RandomGenerator random(42);
        auto character = [&] {
            const float u = random.Value();
            const int k = static_cast<int>(u * u * 2500);
            return ToUtf8(static_cast<char16_t>(0x4E00 + k * 7 % 20000));
        };
        const char* syllables[] = {"yī", "xīn", "fēng", "shùn", "chéng", "qiān", "wàn", "dà"};
        nlohmann::json idioms = nlohmann::json::array();
        for (int i = 0; i < 6000; ++i) {
            std::string word, pron, expl;
            for (int k = 0; k < 4; ++k) {
                word += character();
                if (k) pron += ' ';
                pron += syllables[random.Range(0, 8)];
            }
            for (int k = 0; k < 24; ++k) expl += character();
            std::string source;
            if (i % 3 == 0) {
                source = "《";
                source += character();
                source += character();
                source += "》";
            }
            idioms.push_back({{"pron", pron}, {"word", word}, {"source", source}, {"expl", expl}});
        }
        return nlohmann::json{{"idioms", idioms}}.dump();
    }();
    return text;
}

// The packed table of the build's content tree; empty when the tree is not built.
const std::string& RealTableText() {
    static const std::string text = [] {
        std::ifstream in(std::filesystem::path(IDIOM_BINARY_DIR) / "content" / "idioms.json",
                         std::ios::binary);
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
    }();
    return text;
}

void PreProcessOf(benchmark::State& state, const std::string& text) {
    if (text.empty()) {
        state.SkipWithError("no packed idiom table in the build's content tree");
        return;
    }
    for (auto _ : state) {
        auto index = std::make_unique<WordIndex>();
        benchmark::DoNotOptimize(index->Build(text));
        // The game builds the index once and keeps it: freeing it is not part of the cost.
        state.PauseTiming();
        index.reset();
        state.ResumeTiming();
    }
    state.counters["peak_heap_MiB"] = PeakMiB([&] {
        WordIndex index;
        index.Build(text);
    });
    state.counters["table_MiB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
void BM_PreProcess(benchmark::State& state) {
    PreProcessOf(state, TableText());
}
BENCHMARK(BM_PreProcess)->Unit(benchmark::kMillisecond);
void BM_PreProcessRealTable(benchmark::State& state) {
    PreProcessOf(state, RealTableText());
}
BENCHMARK(BM_PreProcessRealTable)->Unit(benchmark::kMillisecond);

// The table read into records alone (no index): the parse share of PreProcess.
void BM_PreProcessParseOnly(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) benchmark::DoNotOptimize(IdiomTable::Parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PreProcessParseOnly)->Unit(benchmark::kMillisecond);

void BM_ParseNlohmann(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.counters["peak_heap_MiB"] = PeakMiB([&] {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseNlohmann)->Unit(benchmark::kMillisecond);

void ParseSimdjsonOf(benchmark::State& state, const std::string& text) {
    if (text.empty()) {
        state.SkipWithError("no packed idiom table in the build's content tree");
        return;
    }
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        benchmark::DoNotOptimize(parser.parse(text.data(), text.size()).get(doc));
    }
    // A fresh parser: its buffers (padded copy, tape, strings) are the parse's memory.
    state.counters["peak_heap_MiB"] = PeakMiB([&] {
        simdjson::dom::parser fresh;
        simdjson::dom::element doc;
        auto error = fresh.parse(text.data(), text.size()).get(doc);
        benchmark::DoNotOptimize(error);
    });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(simdjson::get_active_implementation()->name());
}
void BM_ParseSimdjson(benchmark::State& state) {
    ParseSimdjsonOf(state, TableText());
}
BENCHMARK(BM_ParseSimdjson)->Unit(benchmark::kMillisecond);
void BM_ParseSimdjsonRealTable(benchmark::State& state) {
    ParseSimdjsonOf(state, RealTableText());
}
BENCHMARK(BM_ParseSimdjsonRealTable)->Unit(benchmark::kMillisecond);

// The same with a parser made for the one document, as a once-only load does.
void BM_ParseSimdjsonFreshParser(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) {
        simdjson::dom::parser parser;
        simdjson::dom::element doc;
        benchmark::DoNotOptimize(parser.parse(text.data(), text.size()).get(doc));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSimdjsonFreshParser)->Unit(benchmark::kMillisecond);

// A content root holding the synthetic table and one generated 6-idiom level.
std::filesystem::path ContentRoot(WordIndex& index) {
    // The system's temporary folder, one per process: a bench never writes into the
    // build tree.
    const auto root = std::filesystem::temp_directory_path() /
                      ("idiom-bench-puzzle-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(root / "Data" / "Level");
    std::ofstream(root / "idioms.json") << TableText();
    engine::RandomGenerator random(7);
    Board board(index, random);
    auto level = GenerateLevel(board, 6, 8, 1, 100000);
    if (!level) {
        std::fprintf(stderr, "no 6-idiom board fitted\n");
        std::exit(1);
    }
    std::ofstream(root / "Data" / "Level" / "Level_1.json") << engine::ToJson(level->data);
    return root;
}

void BM_LoadLevel(benchmark::State& state) {
    engine::Log::SetEchoEnabled(false);
    WordIndex index;
    index.Build(TableText());
    const auto contentRoot = ContentRoot(index);
    engine::Resources::SetRoot(contentRoot);

    engine::World world;
    engine::World::SetCurrent(&world);
    engine::Tweens tweens;
    tweens.AttachTo(world);
    engine::GameObject* root = world.CreateGameObject("Puzzle");
    auto* generator = world.CreateGameObject("Generator", root)->AddComponent<Generator>();
    engine::GameObject* boardObject = world.CreateGameObject("Board", root);
    boardObject->transform().sizeDelta = {1000, 1000};
    auto* board = boardObject->AddComponent<IdiomManager>();
    board->Generator = generator;
    engine::GameObject* tray = world.CreateGameObject("Tray", root);
    tray->transform().sizeDelta = {1000, 500};
    auto* fill = tray->AddComponent<FillManager>();
    fill->fillLayout = tray->AddComponent<engine::GridLayoutGroup>();
    fill->fillLayout->constraintCount = 6;
    board->Init();
    world.Step(1.0f / 60);

    int blanks = 0;
    for (auto _ : state) {
        if (!board->LoadLevel(1)) state.SkipWithError("LoadLevel failed");
        blanks = static_cast<int>(fill->selectedGrids.size());
        state.PauseTiming();
        world.Step(0.25f);  // lets the tray routine of this load finish
        state.ResumeTiming();
    }
    state.counters["blanks"] = blanks;
    engine::Log::SetEchoEnabled(true);
    engine::Resources::SetRoot({});
    std::filesystem::remove_all(contentRoot);
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

void BM_BoardGenerate6(benchmark::State& state) {
    WordIndex index;
    index.Build(TableText());
    engine::RandomGenerator random(3);
    Board board(index, random);
    long long six = 0;
    for (auto _ : state) {
        board.generate(6, 1);
        six += board.words.size() == 6;
    }
    state.SetItemsProcessed(state.iterations());  // boards per second
    state.counters["six_word_share"] =
        static_cast<double>(six) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoardGenerate6)->Unit(benchmark::kMicrosecond);

void BM_GenerateLevel6(benchmark::State& state) {
    engine::Log::SetEchoEnabled(false);
    WordIndex index;
    index.Build(TableText());
    engine::RandomGenerator random(5);
    Board board(index, random);
    for (auto _ : state) benchmark::DoNotOptimize(GenerateLevel(board, 6, 8, 1, 100000));
    state.SetItemsProcessed(state.iterations());  // fitted levels per second
    engine::Log::SetEchoEnabled(true);
}
BENCHMARK(BM_GenerateLevel6)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {{"BM_PreProcess", "BM_ParseSimdjson"},
                                 {"BM_PreProcessRealTable", "BM_ParseSimdjsonRealTable"}});
}
