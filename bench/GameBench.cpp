// The game's start-up on the packed content (build/content), headless with the null
// renderer: from an empty data folder through the boot screen to the first frame of
// the home screen (in-process, so without the loader's process start), and one level
// built on the board per iteration (6-idiom packed levels, the world stepped between).
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "bench/BenchSession.h"
#include "config/GameplayConstants.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "game/LoginScene.h"
#include "game/SceneManager.h"
#include "puzzle/IdiomManager.h"

namespace fs = std::filesystem;

namespace {

using bench::HeadlessOptions;
using bench::ReachHome;
const fs::path& kContent = bench::ContentTree();

void BM_BootToHomeScreen(benchmark::State& state) {
    if (!fs::exists(kContent / "idioms.json")) {
        state.SkipWithError("no packed content in the build folder");
        return;
    }
    const fs::path data = bench::DataFolder("boot");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        std::ostringstream out, err;
        state.ResumeTiming();
        app::GameSession session;
        if (session.Start(HeadlessOptions(data), "", out, err) || !ReachHome(session)) {
            state.SkipWithError("the home screen did not come up");
            return;
        }
        state.PauseTiming();
        session.Finish();
        state.ResumeTiming();
    }
    fs::remove_all(data);
    state.counters["peak_rss_MB"] = app::PeakResidentMb();
}
BENCHMARK(BM_BootToHomeScreen)->Unit(benchmark::kMillisecond);

// Packed level files with exactly six idioms, from the served range above levelMax.
std::vector<int> SixIdiomLevelFiles(size_t wanted) {
    std::vector<int> files;
    for (int file = GameplayConstants::levelMax;
         file < GameplayConstants::levelNum && files.size() < wanted; ++file) {
        std::ifstream in(kContent / "Data" / "Level" / ("Level_" + std::to_string(file) + ".json"));
        if (!in) continue;
        const auto doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (doc.is_object() && doc.contains("idioms") && doc["idioms"].size() == 6)
            files.push_back(file);
    }
    return files;
}

// Level starts on the real puzzle screen, each on a 6-idiom packed level, with the
// frames the game runs between them (the tray and slide-in routines finish, so stopped
// routines never pile up across iterations).
void BM_LoadLevel(benchmark::State& state) {
    if (!fs::exists(kContent / "idioms.json")) {
        state.SkipWithError("no packed content in the build folder");
        return;
    }
    const fs::path data = bench::DataFolder("level");
    std::ostringstream out, err;
    app::GameSession session;
    if (session.Start(HeadlessOptions(data), "", out, err) || !ReachHome(session)) {
        state.SkipWithError("the home screen did not come up");
        return;
    }
    const std::vector<int> files = SixIdiomLevelFiles(64);
    if (files.empty()) {
        state.SkipWithError("no 6-idiom level in the packed content");
        session.Finish();
        return;
    }
    SceneManager::Instance()->OpenFillGameScene();
    for (int i = 0; i < 60; ++i) session.world().Step(1.0f / 60);
    // Any number above levelMax plays the file stored for it; the bench chooses it.
    const int number = GameplayConstants::levelMax + 1;
    size_t next = 0;
    int words = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Settings::SetInt(IdiomManager::kDrawnLevelForKey, number);
        engine::Settings::SetInt(IdiomManager::kDrawnLevelFileKey, files[next]);
        next = (next + 1) % files.size();
        state.ResumeTiming();
        benchmark::DoNotOptimize(IdiomManager::Instance->LoadLevel(number));
        state.PauseTiming();
        words = IdiomManager::Instance->GetWordsCount();
        for (int i = 0; i < 15; ++i) session.world().Step(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["idioms"] = words;
    state.counters["routines_left"] = static_cast<double>(session.world().RoutineCount());
    session.Finish();
    fs::remove_all(data);
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The home screen left alone, paced by the wall clock at the target frame rate as a
// player's run is: in a window when a display is configured (else headless). One
// iteration is one frame; core_share is the process's CPU time over the wall time of
// the timed frames (all threads), presented the frames handed to the back end.
void BM_HomeScreenIdle(benchmark::State& state) {
    if (!bench::HasContent()) {
        state.SkipWithError("no packed content in the build folder");
        return;
    }
    const fs::path data = bench::DataFolder("idle");
    fs::remove_all(data);
    CommandLine options = HeadlessOptions(data);
    options.headless = !app::HasDisplay();
    std::ostringstream out, err;
    app::GameSession session;
    if (session.Start(options, "", out, err) || !ReachHome(session)) {
        state.SkipWithError("the home screen did not come up");
        return;
    }
    // The consent panel: accept it as the player does, then let everything settle.
    if (auto* login = session.world().FindObjectOfType<LoginScene>()) {
        login->privacyToggle->SetIsOn(true);
        login->PerformTransition();
    }
    for (int i = 0; i < 180; ++i) session.Frame();
    const long long presented = session.renderer().stats().frames;
    const double cpu = ProcessCpuSeconds();
    const auto wall = std::chrono::steady_clock::now();
    for (auto _ : state) session.Frame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    state.counters["core_share"] = (ProcessCpuSeconds() - cpu) / seconds;
    state.counters["presented"] =
        static_cast<double>(session.renderer().stats().frames - presented);
    state.SetLabel(options.headless ? "headless" : "window");
    session.Finish();
    fs::remove_all(data);
}
BENCHMARK(BM_HomeScreenIdle)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
