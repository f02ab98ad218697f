/*
 * Keeps named scene builders in a process-wide table and switches scenes by destroying the current
 * objects and running a builder. LoadAsync runs the optional preload on a worker and polls it from
 * a PreUpdate hook, which finally calls Load. The table has no lock; the worker uses only a copied
 * preload function and an atomic progress value.
 */
#include "engine/core/Scenes.h"

#include <atomic>
#include <future>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct SceneEntry {
    std::function<void(World&)> build;
    Scenes::Preload preload;
};
struct SceneState {
    std::map<std::string, SceneEntry> scenes;
    std::string active;
};
SceneState& State() {
    static SceneState s;
    return s;
}
}  // namespace

void Scenes::Register(std::string name, std::function<void(World&)> build, Preload preload) {
    State().scenes[std::move(name)] = {std::move(build), std::move(preload)};
}

bool Scenes::Has(const std::string& name) { return State().scenes.count(name) != 0; }

bool Scenes::Load(const std::string& name) {
    auto it = State().scenes.find(name);
    World* world = World::Current();
    if (it == State().scenes.end() || !world) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
        return false;
    }
    // The old objects go first, so the ones built below are not among those destroyed. The active
    // name is set before build, so a builder that asks sees the new scene.
    world->DestroySceneObjects();
    State().active = name;
    it->second.build(*world);
    return true;
}

std::shared_ptr<SceneLoadOperation> Scenes::LoadAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    auto it = State().scenes.find(name);
    World* world = World::Current();
    if (it == State().scenes.end() || !world) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
        // Finished at once, so a caller waiting on isDone doesn't hang; progress stays 0.
        op->isDone = true;
        return op;
    }
    auto progress = std::make_shared<std::atomic<float>>(0.0f);
    std::shared_future<void> work;
    if (it->second.preload) {
        // A copy, so the worker doesn't depend on the table entry, which Register or Reset can
        // change meanwhile.
        auto preload = it->second.preload;
        work = std::async(std::launch::async, [preload, progress] {
                   preload([progress](float p) { progress->store(std::clamp(p, 0.0f, 1.0f)); });
               }).share();
    }
    // The hook needs its own id to remove itself, but the id exists only after AddFrameHook
    // returns; the shared int is filled in then.
    auto hookId = std::make_shared<int>(0);
    *hookId = world->AddFrameHook(FramePhase::PreUpdate, [op, work, progress, hookId, world, name] {
        // No future means no preload, which counts as loaded. The zero wait polls without blocking
        // the frame.
        bool loaded = !work.valid() ||
                      work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        // Loading fills 0..0.9; the last tenth is activation, as players expect from a bar.
        op->progress = loaded ? 0.9f : 0.9f * progress->load();
        if (!loaded || !op->allowSceneActivation) return;
        try {
            // get() rethrows what the preload threw. It is logged and the scene is built anyway.
            if (work.valid()) work.get();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Scene preload failed: ") + e.what());
        }
        world->RemoveFrameHook(*hookId);
        Load(name);
        op->progress = 1.0f;
        op->isDone = true;
    });
    return op;
}

const std::string& Scenes::ActiveScene() { return State().active; }

void Scenes::Reset() {
    State().scenes.clear();
    State().active.clear();
}

}  // namespace engine
