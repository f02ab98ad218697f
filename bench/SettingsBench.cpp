// Cost of the settings store's end-of-frame commit on a real file.
//   FrameOneWrite     - the common frame: one value changed, then Commit
//   Frame1000Writes   - a burst (first start writing defaults, a big reset)
// Argument 0 = Durability::ProcessCrash (WAL, synchronous=NORMAL, the default),
//          1 = Durability::PowerLoss (WAL, synchronous=FULL: fsync per commit).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"

namespace {

namespace fs = std::filesystem;

struct TempStore {
    std::string dir;
    explicit TempStore(engine::Settings::Durability d) {
        // A real disk, not a memory file system: the temp dir may be tmpfs.
        // A folder of its own, made here and removed after: never a folder it did not make.
        std::string pattern = std::string(IDIOM_BINARY_DIR) + "/settings-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            pattern = (fs::temp_directory_path() / "settings-bench-XXXXXX").string();
            if (!mkdtemp(pattern.data())) pattern.clear();
        }
        dir = pattern;
        if (dir.empty())
            std::fprintf(stderr, "settings_bench: no folder for the store; it stays in memory\n");
        else
            engine::Settings::Open(dir + "/settings.db", d);
    }
    ~TempStore() {
        engine::Settings::Close();
        if (!dir.empty()) fs::remove_all(dir);
    }
};

engine::Settings::Durability Mode(const benchmark::State& state) {
    return state.range(0) == 0 ? engine::Settings::Durability::ProcessCrash
                               : engine::Settings::Durability::PowerLoss;
}

void FrameOneWrite(benchmark::State& state) {
    TempStore store(Mode(state));
    // A store the size a player's would reach.
    for (int i = 0; i < 200; ++i) engine::Settings::SetInt("key" + std::to_string(i), i);
    engine::Settings::Commit();
    int n = 0;
    for (auto _ : state) {
        engine::Settings::SetInt("num_coins", ++n);
        benchmark::DoNotOptimize(engine::Settings::Commit());
    }
    state.SetLabel(state.range(0) == 0 ? "NORMAL" : "FULL");
}

void Frame1000Writes(benchmark::State& state) {
    TempStore store(Mode(state));
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i) keys.push_back("num_level_" + std::to_string(i));
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (const auto& key : keys) engine::Settings::SetInt(key, n);
        benchmark::DoNotOptimize(engine::Settings::Commit());
    }
    state.SetLabel(state.range(0) == 0 ? "NORMAL" : "FULL");
}

}  // namespace

BENCHMARK(FrameOneWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame1000Writes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
