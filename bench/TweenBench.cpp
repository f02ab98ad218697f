// Cost of one tween-manager step with 500 running tweens (ns per frame), as single
// tweens and as the same count spread over sequences; and the cost of starting a
// tween on one object and killing that object's tweens while many other objects'
// tweens run (the coin flight does this for every coin it reuses).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

std::vector<engine::GameObject*> MakeObjects(engine::World& world, int n) {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < n; ++i) {
        // Plain numbers: a "T" + to_string() name trips a GCC 12 -Wrestrict false alarm.
        std::string name = std::to_string(i);
        out.push_back(world.CreateGameObject(std::move(name)));
    }
    return out;
}

void BM_Step500Tweens(benchmark::State& state) {
    engine::World world;
    engine::Tweens tweens;
    tweens.MakeCurrent();  // stepped by hand: only the manager's cost is measured
    auto objects = MakeObjects(world, 500);
    for (size_t i = 0; i < objects.size(); ++i) {
        auto& t = objects[i]->transform();
        if (i % 2 == 0)
            engine::Tweens::DOLocalMove(t, {100, 200, 0}, 2.0f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::OutBack);
        else
            engine::Tweens::DOScale(t, 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) tweens.Step(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = static_cast<double>(tweens.Count());
}
BENCHMARK(BM_Step500Tweens)->Unit(benchmark::kNanosecond);

void BM_Step100SequencesOf5(benchmark::State& state) {
    engine::World world;
    engine::Tweens tweens;
    tweens.MakeCurrent();
    auto objects = MakeObjects(world, 100);
    for (auto* g : objects) {
        auto& t = g->transform();
        engine::SequenceHandle seq = engine::Tweens::NewSequence();
        seq.Append(engine::Tweens::DOScale(t, engine::Vector3{1.2f, 0.8f, 1}, 0.4f))
            .Append(engine::Tweens::DOScale(t, engine::Vector3{0.8f, 1.2f, 1}, 0.4f))
            .Append(engine::Tweens::DOScale(t, engine::Vector3{1.15f, 0.85f, 1}, 0.3f))
            .Append(engine::Tweens::DOScale(t, engine::Vector3{0.85f, 1.15f, 1}, 0.3f))
            .Append(engine::Tweens::DOScale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack))
            .SetLoops(-1);
    }
    for (auto _ : state) tweens.Step(1.0f / 60, 1.0f / 60);
    state.counters["sequences"] = static_cast<double>(tweens.Count());
}
BENCHMARK(BM_Step100SequencesOf5)->Unit(benchmark::kNanosecond);

// One DOScale on a reused object and DOKill of that object, with state.range(0)
// tweens running on other objects. Stays flat as the other tweens grow when a kill
// visits only the target's own tweens.
void BM_KillByTargetAmongOthers(benchmark::State& state) {
    engine::World world;
    engine::Tweens tweens;
    tweens.MakeCurrent();
    const int others = static_cast<int>(state.range(0));
    auto objects = MakeObjects(world, others);
    for (auto* g : objects)
        engine::Tweens::DOLocalMove(g->transform(), {100, 200, 0}, 2.0f).SetLoops(-1);
    auto& coin = world.CreateGameObject("coin")->transform();
    int killed = 0;
    for (auto _ : state) {
        engine::Tweens::DOScale(coin, 1.2f, 0.5f);
        killed += engine::Tweens::DOKill(coin);
    }
    benchmark::DoNotOptimize(killed);
    state.counters["live"] = static_cast<double>(tweens.Count());
}
BENCHMARK(BM_KillByTargetAmongOthers)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
