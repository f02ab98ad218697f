#pragma once
// The world owns every game object and runs frames. The clock is injected: the
// caller passes each frame's real delta to Step() (wall clock in windowed runs, a
// fixed step in tests), so every wait and tween is exact and repeatable. A run that
// steps game time faster than real time (a headless run with an end) passes the
// wall-clock delta separately, so real-time waits still last real time.
//
// One frame (Step):
//   1. advance time (scaled by timeScale)      5. routines waiting on time/frames/predicates
//   2. PreUpdate hooks (input, dispatch)       6. LateUpdate, then LateUpdate hooks
//   3. fixed steps: FixedUpdate + routines     7. Render hooks
//   4. Start for new components, Update,       8. routines waiting for the end of frame
//      then Update hooks (tweens)              9. deferred destruction, then EndOfFrame
//                                                 hooks (settings commit)
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

enum class FramePhase { PreUpdate, Update, LateUpdate, Render, EndOfFrame };

struct RoutineState {
    Ref<Component> owner;
    std::coroutine_handle<Routine::promise_type> top;
    std::coroutine_handle<> leaf;  // the frame currently suspended on `wait`
    WaitCondition wait;
    World* world = nullptr;
    bool finished = false;
    bool stopped = false;
    bool running = false;  // inside resume(); destruction must wait
    ~RoutineState();
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to (statics such as Time and singletons use it). The
    // first world made becomes current; the current world clears it on destruction.
    static World* Current();
    static void SetCurrent(World* world);

    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame. Children go with their parent.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Removes at once; not for use on an object whose hook is running.
    void DestroyImmediate(GameObject* object);

    // Runs one frame of `delta` seconds on every clock.
    void Step(float delta);
    // Runs one frame whose game clocks (scaled, unscaled, fixed steps) advance by
    // `gameDelta` while the real-time clock (realtimeSinceStartup, real-time waits)
    // advances by `realDelta`.
    void Step(float gameDelta, double realDelta);
    // Runs `seconds` of frames of `frameDelta` each (tests).
    void Advance(float seconds, float frameDelta = 1.0f / 60);
    // Runs deferred destruction and end-of-frame hooks without a frame (shutdown).
    void Flush();

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    int AddFrameHook(FramePhase phase, std::function<void()> fn);
    void RemoveFrameHook(int id);

    const std::vector<GameObject*>& roots() const { return roots_; }
    // "name" (a root) or "Root/Child" path from a root; active objects only unless asked.
    GameObject* Find(std::string_view path, bool includeInactive = false) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* root : roots_)
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* root : roots_)
            for (auto* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // Destroys every root not marked to survive loads (used by scene loading).
    void DestroySceneObjects();

    size_t ObjectCount() const { return objects_.size(); }
    size_t RoutineCount() const { return routines_.size(); }

    // Internal: used by Component/GameObject/Routine.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(const Component* owner);
    void StopRoutinesOfObject(const GameObject* object);
    void OnComponentAttached(Component& c);
    void SetParentInternal(GameObject& child, GameObject* newParent, int index = -1);
    std::vector<GameObject*>& RootsInternal() { return roots_; }

private:
    void RunHooks(FramePhase phase);
    void RunRoutines(WaitKind kindMask);
    bool RoutineReady(RoutineState& s, WaitKind phase) const;
    void ResumeRoutine(const std::shared_ptr<RoutineState>& s);
    void RunDestruction();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void ForEachBehaviour(const std::function<void(Component&)>& fn);

    TimeState time_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Ref<Component>> behaviours_;  // creation order; stale entries swept
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    struct Hook {
        int id;
        FramePhase phase;
        std::shared_ptr<std::function<void()>> fn;  // shared: a running hook may remove itself
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
};

// Shorthand for game code: destroy through the object's own world.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
