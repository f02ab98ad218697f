// The game's start-up on the packed content (build/content), headless with the null
// renderer: from an empty data folder through the boot screen to the first frame of
// the home screen (in-process, so without the loader's process start), and one level
// built on the board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/GameSession.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"
#include "game/HomeScene.h"
#include "game/Main.h"
#include "game/SceneManager.h"
#include "puzzle/IdiomManager.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(IDIOM_BINARY_DIR) / "content";

CommandLine Options(const fs::path& data) {
    CommandLine options;
    options.headless = true;
    options.content = kContent.string();
    options.data = data.string();
    return options;
}

// Boot screen -> consent -> play -> first home frame.
bool ReachHome(app::GameSession& session) {
    for (int i = 0; i < 5000; ++i) {
        if (!session.Frame()) return false;
        if (engine::Scenes::ActiveScene() == "MainScene") return session.Frame();
        if (HomeScene* boot = session.world().FindObjectOfType<HomeScene>();
            boot && boot->async && !boot->progressGroup->activeSelf()) {
            boot->privacyToggle->SetIsOn(true);
            boot->PerformTransition();
        }
    }
    return false;
}

void BM_BootToHomeScreen(benchmark::State& state) {
    if (!fs::exists(kContent / "idioms.json")) {
        state.SkipWithError("no packed content in the build folder");
        return;
    }
    const fs::path data = fs::temp_directory_path() / "idiom-bench-boot";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        std::ostringstream out, err;
        state.ResumeTiming();
        app::GameSession session;
        if (session.Start(Options(data), "", out, err) || !ReachHome(session)) {
            state.SkipWithError("the home screen did not come up");
            return;
        }
        state.PauseTiming();
        session.Finish();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = app::PeakResidentMb();
}
BENCHMARK(BM_BootToHomeScreen)->Unit(benchmark::kMillisecond);

void BM_LoadLevel(benchmark::State& state) {
    if (!fs::exists(kContent / "idioms.json")) {
        state.SkipWithError("no packed content in the build folder");
        return;
    }
    const fs::path data = fs::temp_directory_path() / "idiom-bench-level";
    fs::remove_all(data);
    std::ostringstream out, err;
    app::GameSession session;
    if (session.Start(Options(data), "", out, err) || !ReachHome(session)) {
        state.SkipWithError("the home screen did not come up");
        return;
    }
    SceneManager::Instance()->OpenFillGameScene();
    int level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IdiomManager::Instance->LoadLevel(level));
        level = level % 150 + 1;
    }
    session.Finish();
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
