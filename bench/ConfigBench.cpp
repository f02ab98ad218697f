// Figures for the configuration code: evaluating a typical rule, and parsing a
// configuration document of a few user groups.
#include <benchmark/benchmark.h>

#include <string>

#include "config/EvalUtils.h"
#include "config/GameConfigGroup.h"
#include "config/IdiomConfig.h"
#include "engine/core/Log.h"

namespace {

using MorvikGames::Utils::EvalUtils;

void BM_EvalRule(benchmark::State& state) {
    // Echo is switched off so that printing log lines does not count towards the timing.
    engine::Log::SetEchoEnabled(false);
    // Built once, outside the timed loop. With level 12, vip true and balance 12.5, the three
    // parts before the RAND term all hold, so the outcome rests on that last term.
    MorvikGames::Utils::EvalValues values = {
        {"level", 12}, {"vip", true}, {"channel", std::string("storeA")}, {"balance", 12.5}};
    for (auto _ : state) {
        bool r = EvalUtils::EvalExpression(
            "level >= 10 && (vip || channel = 'storeA') && balance < 98 && !(RAND < 0)", values);
        // Marks the result as used, so the compiler cannot drop the call being measured.
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_EvalRule);

std::string Document(int groups) {
    std::string s = "{\"configs\": [";
    for (int i = 0; i < groups; ++i) {
        // A comma goes before every group except the first, which keeps the array valid for any
        // count, 0 included.
        if (i) s += ",";
        s += R"({"userLabel": "User)" + std::to_string(i) +
             R"(", "labelRatio": 25, "MaxLives": 30, "adConfigs": [{"adID": "max",
             "rewardID": "r1,r2", "interstitialID": "i1,i2"}, {"adID": "other"}],
             "redPacketConfig": {"isOpenRedEnvelope": true, "redPacketServerUrl": ["a", "b"]}})";
    }
    return s + "]}";
}

void BM_ParseDocument(benchmark::State& state) {
    // The text is made before the loop, so only parsing is timed.
    std::string text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto g = engine::FromJson<
            MorvikGames::Config::GameConfigGroup<MorvikGames::Config::IdiomConfig>>(text);
        benchmark::DoNotOptimize(g.configs.size());
    }
    // Iterations times text size lets the library report bytes per second, which makes the 4-group
    // and 32-group runs comparable.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseDocument)->Arg(4)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
