// Logic cost of one frame of a busy world: 2,000 objects (a quarter with an Update),
// 500 routines waiting on timers and 500 running tweens.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {
// An Update that does next to nothing, so the figure shows the cost of calling it; the component
// also serves as host for the waiting routines.
struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// Never returns, so the number of live routines holds steady however many frames are run.
engine::Routine Waiter(float period) {
    for (;;) co_await engine::WaitForSeconds{period};
}

void BM_BusyWorldFrame(benchmark::State& state) {
    engine::World world;
    engine::Tweens::AttachTo(world);
    std::vector<engine::GameObject*> objects;
    engine::GameObject* root = world.CreateGameObject("Root");
    for (int i = 0; i < 2000; ++i) {
        // Builds chains ten deep: Obj0 hangs from the root, Obj1 from Obj0 and so on to Obj9, then
        // Obj10 starts again at the root.
        auto* g = world.CreateGameObject("Obj" + std::to_string(i), objects.empty() || i % 10 == 0 ? root : objects.back());
        if (i % 4 == 0) g->AddComponent<Spinner>();
        objects.push_back(g);
    }
    for (int i = 0; i < 500; ++i) {
        // Indices 0, 4, ... 1996 are just the objects given a Spinner above, so the lookup finds
        // one.
        auto* host = objects[static_cast<size_t>(i) * 4]->GetComponent<Spinner>();
        // Periods run from 0.5 to 2 seconds in quarter steps, which spreads the wake-ups over
        // different frames.
        host->StartRoutine(Waiter(0.5f + static_cast<float>(i % 7) * 0.25f));
    }
    for (int i = 0; i < 500; ++i) {
        engine::RectTransform& t = objects[static_cast<size_t>(i) * 4 + 1]->transform();
        engine::Tweens::DOLocalMove(t, {100, 200, 0}, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::OutBack);
    }
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    state.counters["routines"] = static_cast<double>(world.RoutineCount());
}
BENCHMARK(BM_BusyWorldFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
