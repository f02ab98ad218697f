// The main thread's cost of a burst of analytics events in one frame: each event goes
// through the fan-out to the own tracker (record built and handed to the network
// workers) and the desktop analytics services. The collector address is a closed
// loopback port, so the workers' side ends at once and stays off the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "config/DefaultGameConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include <nlohmann/json.hpp>
#include "engine/platform/Crypto.h"
#include "engine/platform/Net.h"
#include "tracking/DataTrackingManager.h"
#include "tracking/ErrorReport.h"
#include "tracking/EventReport.h"
#include "tracking/MorvikDataTracker.h"
#include "tracking/PrivacyConsent.h"

namespace {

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
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const DataTrackingManager::Params parameters{{"levelId", std::to_string(i)},
                                                         {"canShow", "True"}};
            manager->trackEvent(i % 2 ? "Level" : "RewardVideo_ReqeustShow", parameters,
                                i % 10 ? std::nullopt : std::optional(ad));
        }
        MorvikDataTracker::Flush();  // the end of the frame
        state.PauseTiming();
        // Let the workers finish this burst before the next one is timed.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::Net::Shutdown();
    MorvikGames::Net::ErrorReport::Uninstall();
    MorvikGames::Config::GameConfigHelper::SetGameConfig(nullptr);
    engine::World::SetCurrent(nullptr);
}
BENCHMARK(BM_ThousandEventsInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Parts(benchmark::State& state) {
    engine::Net::Init();
    engine::World world;
    engine::World::SetCurrent(&world);
    MorvikGames::Net::ErrorReport::DoSomething();
    MorvikGames::Tracking::PrivacyConsent::Give();
    MorvikDataTracker::DoSomething();
    const DataTrackingManager::Params parameters{{"levelId", "12"}, {"canShow", "True"}};
    const std::string json = MorvikDataTracker::Record("Level", parameters,
                                                       MorvikDataTracker::userInfo(),
                                                       MorvikDataTracker::UserBlock());
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            switch (state.range(0)) {
                case 0: engine::Log::Info("Morvik DataTracker: eventId:Level, params:" + json); break;
                case 1:
                    benchmark::DoNotOptimize(MorvikDataTracker::Record(
                        "Level", parameters, MorvikDataTracker::userInfo(),
                        MorvikDataTracker::UserBlock()));
                    break;
                case 2:
                    benchmark::DoNotOptimize(nlohmann::json(parameters).dump());
                    break;
                case 3:
                    MorvikDataTracker::track("Level", parameters, MorvikDataTracker::userInfo(), std::nullopt);
                    break;
                case 4: {
                    auto* m = DataTrackingManager::Instance();
                    m->trackEvent("Level", parameters, std::nullopt);
                    break;
                }
            }
        }
        state.PauseTiming();
        MorvikDataTracker::ResetForTests();
        MorvikDataTracker::DoSomething();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        state.ResumeTiming();
    }
    engine::Net::Shutdown();
    MorvikGames::Net::ErrorReport::Uninstall();
    engine::World::SetCurrent(nullptr);
}
BENCHMARK(BM_Parts)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
