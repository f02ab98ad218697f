// The main thread's cost of a burst of analytics events in one frame: each event goes
// through the fan-out to the own tracker (record built and handed to the network
// workers) and the desktop analytics services. The collector address is a closed
// loopback port, so the workers' side ends at once and stays off the figure.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/DefaultGameConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Net.h"
#include "tracking/DataTrackingManager.h"
#include "tracking/ErrorReport.h"
#include "tracking/EventReport.h"
#include "tracking/MorvikDataTracker.h"
#include "tracking/PrivacyConsent.h"

namespace {

// Lets the workers finish one burst's posts before the next burst is timed: the pool
// runs jobs in order, so once a marker job posted last has run, the queue is empty.
void WaitForIdleWorkers() {
    auto done = std::make_shared<std::atomic<bool>>(false);
    engine::Net::Post([done] { *done = true; });
    while (!*done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void BM_ThousandEventsInOneFrame(benchmark::State& state) {
    engine::Net::Init();
    engine::World world;
    engine::World::SetCurrent(&world);
    MorvikGames::Net::ErrorReport::DoSomething();
    MorvikGames::Net::EventReport::GetInstance().severUrl = "https://127.0.0.1:9/event";
    auto config = std::make_shared<MorvikGames::Config::DefaultGameConfig>();
    config->openDataTracker = true;
    config->openDataTrackerBase = true;
    config->showAtadInfoParameters = true;
    MorvikGames::Config::GameConfigHelper::SetGameConfig(config);
    MorvikGames::Tracking::PrivacyConsent::Give();
    MorvikDataTracker::DoSomething();
    DataTrackingManager* manager = DataTrackingManager::Instance();
    world.Step(1.0f / 60);  // the start-up record

    const DataTrackingManager::Params ad{
        {"callbackInfo", R"({"adsource_index":1,"adsource_price":"0.02","channel":"x"})"}};
    // The callers' maps are made before the clock runs: the figure is the tracking's.
    std::vector<DataTrackingManager::Params> parameters;
    for (int i = 0; i < 1000; ++i)
        parameters.push_back({{"levelId", std::to_string(i)}, {"canShow", "True"}});
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            manager->trackEvent(i % 2 ? "Level" : "RewardVideo_ReqeustShow", parameters[i],
                                i % 10 ? std::nullopt : std::optional(ad));
        MorvikDataTracker::Flush();  // the end of the frame
        state.PauseTiming();
        WaitForIdleWorkers();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::Net::Shutdown();
    MorvikGames::Net::ErrorReport::Uninstall();
    MorvikGames::Config::GameConfigHelper::SetGameConfig(nullptr);
    engine::World::SetCurrent(nullptr);
}
BENCHMARK(BM_ThousandEventsInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
