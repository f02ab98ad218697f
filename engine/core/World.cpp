/*
 * Runs frames over a tree of game objects: Step advances the clocks, calls component hooks, frame
 * hooks and coroutines in a fixed order, and ends in Flush, which carries out the destructions
 * that Destroy queued. Ownership sits in objects_, while roots_ and the child lists hold plain
 * pointers that DestroyNow unlinks before it frees an object. Hooks may add, stop or destroy
 * things midway, so the loops work on copies or indexes and look entries up again through weak
 * references or ids. Stopping a routine that is running only marks it; ResumeRoutine frees its
 * frame once control returns.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
World* g_current = nullptr;
// Slack for sums of frame deltas that rounding leaves just short of a deadline; without it a wait
// could end a frame late.
constexpr double kTimeEpsilon = 1e-6;
// Bounds the work of one slow frame. With a fixed step of 0.02, a 0.5 s frame would need 25 steps:
// it runs 8, and Step then drops the remaining 0.34 s.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// Frees a frame that is still held when the last reference goes. Code that destroys the frame
// itself must empty `top` first, or it would be destroyed twice here.
RoutineState::~RoutineState() {
    if (top) top.destroy();
}

World* World::Current() { return g_current; }
void World::SetCurrent(World* world) { g_current = world; }

World::World() {
    if (!g_current) g_current = this;
}

World::~World() {
    // Routines first: their frames may refer to objects.
    for (auto& r : routines_) {
        r->stopped = true;
        if (r->top && !r->running) {
            auto h = r->top;
            // Emptied before destroy(), because the destructors of the coroutine's locals may call
            // back into the world and must not find this frame again.
            r->top = {};
            h.destroy();
        }
    }
    routines_.clear();
    // A copy, since DestroyNow erases each root from roots_.
    auto roots = roots_;
    for (auto* root : roots) DestroyNow(root);
    objects_.clear();
    if (g_current == this) g_current = nullptr;
}

GameObject* World::CreateGameObject(std::string name, GameObject* parent) {
    // Objects are held by pointer, so the address returned stays valid when objects_ grows or
    // DestroyNow reorders it.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* g = objects_.back().get();
    SetParentInternal(*g, parent);
    return g;
}

// The index counts positions after the child has left its old list: in [A, B, C], moving A to
// index 1 under the same parent gives [B, A, C]. A negative or too large index appends.
void World::SetParentInternal(GameObject& child, GameObject* newParent, int index) {
    auto& oldList = child.parent_ ? child.parent_->children_ : roots_;
    auto it = std::find(oldList.begin(), oldList.end(), &child);
    // An object fresh from CreateGameObject is in no list yet, so finding nothing is normal.
    if (it != oldList.end()) oldList.erase(it);
    child.parent_ = newParent;
    auto& newList = newParent ? newParent->children_ : roots_;
    if (index < 0 || index > static_cast<int>(newList.size()))
        newList.push_back(&child);
    else
        newList.insert(newList.begin() + index, &child);
    child.RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

void World::Destroy(GameObject* object) {
    // The marks below cover the subtree, so a child of an object already going away is not queued
    // again.
    if (!object || object->destroying_) return;
    pendingObjects_.push_back(object);
    // The whole subtree reads as going away from now on.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying_ = true;
        for (auto* child : g->children_) stack.push_back(child);
    }
}

void World::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    pendingComponents_.push_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    Ref<GameObject> ref(object);
    DestroyNow(object);
}

void World::DestroySceneObjects() {
    auto roots = roots_;
    for (auto* root : roots)
        if (!root->keepOnLoad_) Destroy(root);
}

// Runs the closing hooks at most once; the memory stays until the caller erases the component.
// OnDisable is paired with an earlier enable and OnDestroy with an earlier awake. destroyed_ is
// set before the routines stop, so StartRoutine refuses any that a dying frame asks for.
void World::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    StopRoutinesOf(c);
}

// Takes children first, then the object's own components and routines, and only then unlinks and
// frees the object.
void World::DestroyNow(GameObject* object) {
    Ref<GameObject> ref(object);
    auto children = object->children_;
    for (auto* child : children) {
        Ref<GameObject> childRef(child);
        if (childRef) DestroyNow(child);
    }
    // A hook run for a child may have destroyed this object too.
    if (!ref) return;
    // By index with the size read again each turn, since a hook may add a component and move the
    // array.
    for (size_t i = 0; i < object->components_.size(); ++i)
        DestroyComponentNow(object->components_[i].get());
    StopRoutinesOfObject(object);
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end()) list.erase(it);
    auto owned = std::find_if(objects_.begin(), objects_.end(),
                              [object](const auto& p) { return p.get() == object; });
    if (owned != objects_.end()) {
        // Fills the gap with the last entry instead of shifting the rest, so objects_ keeps no
        // order. The object dies at the end of this block, when the list is consistent again.
        std::unique_ptr<GameObject> doomed = std::move(*owned);
        *owned = std::move(objects_.back());
        objects_.pop_back();
    }
}

// Requests still pending after 64 rounds stay queued for the next call, so hooks that keep
// destroying cannot hang a frame.
void World::RunDestruction() {
    // A hook run here may destroy more; loop until nothing is pending.
    for (int guard = 0; guard < 64 && (!pendingObjects_.empty() || !pendingComponents_.empty());
         ++guard) {
        // Weak references, as one entry's hook may free another entry. The queue is emptied before
        // the hooks run, so their new requests go to the next round.
        std::vector<Ref<Component>> comps(pendingComponents_.begin(), pendingComponents_.end());
        pendingComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            GameObject* owner = c->owner_;
            DestroyComponentNow(c);
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(),
                                   [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<Ref<GameObject>> objs(pendingObjects_.begin(), pendingObjects_.end());
        pendingObjects_.clear();
        for (auto& ref : objs)
            if (GameObject* g = ref.Get()) DestroyNow(g);
    }
}

void World::OnComponentAttached(Component& c) { behaviours_.emplace_back(&c); }

// Goes by index because `fn` may append to behaviours_ and move its storage.
void World::ForEachBehaviour(const std::function<void(Component&)>& fn) {
    size_t count = behaviours_.size();  // components added meanwhile wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i].Get();
        if (!c || c->destroying_ || !c->enabled_ || c->destroyed_) continue;
        GameObject* g = c->owner_;
        if (!g->activeInHierarchy_ || g->destroying_) continue;
        // A throwing hook is logged and the frame goes on, as players expect of a game.
        try {
            fn(*c);
        } catch (const std::exception& e) {
            Log::Exception("Exception in a frame hook of \"" + g->name + "\": " + e.what());
        }
    }
}

int World::AddFrameHook(FramePhase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

void World::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

// Takes the ids first and looks each one up again before its call: a hook removed by an earlier
// one is skipped, and one added meanwhile waits for the phase's next run.
void World::RunHooks(FramePhase phase) {
    std::vector<int> ids;
    for (auto& h : hooks_)
        if (h.phase == phase) ids.push_back(h.id);
    for (int id : ids) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it == hooks_.end()) continue;
        auto fn = it->fn;  // the hook may remove itself
        try {
            (*fn)();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Exception in a world frame hook: ") + e.what());
        }
    }
}

// Runs the routine up to its first suspension before returning, so the handle may refer to one
// that has already finished.
RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.owner_ || !owner.owner_->activeInHierarchy_ || owner.destroyed_) {
        Log::Warning("Routine not started: the object \"" +
                     (owner.owner_ ? owner.owner_->name : std::string()) + "\" is inactive");
        routine.Release().destroy();  // refused, not forgotten: the warning says it all
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->owner = &owner;
    state->world = this;
    state->top = routine.Release();
    state->top.promise().state = state.get();
    state->top.promise().started = true;
    state->leaf = state->top;
    routines_.push_back(state);
    auto& own = owner.owner_->routines_;
    // Sweeping when the list has doubled keeps it proportional to the live routines.
    if (own.size() >= 2 * owner.owner_->routinesSwept_ + 8) {
        // With 3 live routines left after a sweep, the next comes at 2 * 3 + 8 = 14 entries; the 8
        // spares short lists a sweep on every start.
        std::erase_if(own, [](const auto& w) { return w.expired(); });
        owner.owner_->routinesSwept_ = own.size();
    }
    own.push_back(state);
    ResumeRoutine(state);
    return RoutineHandle(state);
}

// The caller's shared_ptr has to outlive the call, as the resumed code may change routines_;
// StartRoutine passes a local and RunRoutines an entry of its snapshot.
void World::ResumeRoutine(const std::shared_ptr<RoutineState>& s) {
    if (!s->top || s->stopped || s->finished) return;
    s->wait = {};
    // While this is set, StopRoutine leaves the frame alone: destroying a coroutine that is not
    // suspended is undefined.
    s->running = true;
    std::coroutine_handle<> leaf = s->leaf;
    leaf.resume();
    s->running = false;
    if (s->top && s->top.done()) s->finished = true;
    if ((s->finished || s->stopped) && s->top) {
        auto h = s->top;
        s->top = {};
        h.destroy();
    }
}

void World::StopRoutine(const RoutineHandle& handle) {
    auto s = handle.Lock();
    if (!s) return;
    s->stopped = true;
    if (s->top && !s->running) {
        auto h = s->top;
        s->top = {};
        h.destroy();
    }
}

void World::StopRoutinesOf(const Component* owner) {
    if (!owner || !owner->owner_) return;
    // A copy: stopping a routine may run code that starts another on this object.
    const auto own = owner->owner_->routines_;
    for (const auto& w : own)
        if (auto s = w.lock(); s && s->owner.Get() == owner) StopRoutine(RoutineHandle(s));
}

// Routines whose component is already gone are passed over here and stopped by the next
// RunRoutines.
void World::StopRoutinesOfObject(const GameObject* object) {
    if (!object || object->routines_.empty()) return;
    const auto own = object->routines_;
    for (const auto& w : own) {
        auto s = w.lock();
        if (!s) continue;
        Component* c = s->owner.Get();
        if (c && c->owner_ == object) StopRoutine(RoutineHandle(s));
    }
}

// The NextFrame phase serves frame, scaled, real-time and predicate waits alike; the other two
// phases serve only their own kind.
bool World::RoutineReady(RoutineState& s, WaitKind phase) const {
    const WaitCondition& w = s.wait;
    switch (phase) {
        case WaitKind::EndOfFrame: return w.kind == WaitKind::EndOfFrame;
        case WaitKind::FixedUpdate:
            // Strictly later, so a routine that waits again during step 5 resumes in step 6 and
            // not twice in one step.
            return w.kind == WaitKind::FixedUpdate && time_.fixedStepCount > w.setOnFixedStep;
        default: break;
    }
    switch (w.kind) {
        case WaitKind::NextFrame: return w.setOnFrame < time_.frameCount;
        case WaitKind::Scaled: return time_.time + kTimeEpsilon >= w.deadline;
        case WaitKind::Realtime: return time_.realtimeSinceStartup + kTimeEpsilon >= w.deadline;
        // The frame test comes first, so the predicate is not called in the frame that set the
        // wait. An empty predicate acts as a one-frame wait.
        case WaitKind::Until: return w.setOnFrame < time_.frameCount && (!w.predicate || w.predicate());
        default: return false;
    }
}

void World::RunRoutines(WaitKind phase) {
    auto snapshot = routines_;
    for (auto& s : snapshot) {
        if (s->finished || s->stopped || !s->top) continue;
        Component* c = s->owner.Get();
        // An inactive object ends its routines for good instead of pausing them; enabled_ plays no
        // part here.
        if (!c || c->destroyed_ || !c->owner_->activeInHierarchy_) {
            StopRoutine(RoutineHandle(s));
            continue;
        }
        if (RoutineReady(*s, phase)) ResumeRoutine(s);
    }
    std::erase_if(routines_, [](const auto& s) { return !s->top && !s->running; });
}

void World::Step(float delta) {
    Step(delta, delta);
}

void World::Step(float gameDelta, double realDelta) {
    // Put back at the end, so stepping one world from another leaves the outer one current.
    World* previous = g_current;
    g_current = this;
    inFrame_ = true;
    if (gameDelta < 0) gameDelta = 0;
    if (realDelta < 0) realDelta = 0;
    time_.unscaledDeltaTime = gameDelta;
    time_.deltaTime = gameDelta * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += gameDelta;
    time_.realtimeSinceStartup += realDelta;
    time_.frameCount++;

    RunHooks(FramePhase::PreUpdate);

    fixedAccumulator_ += time_.deltaTime;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. A fixed
    // step of zero runs none.
    for (int i = 0; i < kMaxFixedStepsPerFrame &&
                    fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0;
         ++i) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedStepCount++;
        ForEachBehaviour([](Component& c) {
            if (c.started_) c.FixedUpdate();
        });
        RunRoutines(WaitKind::FixedUpdate);
    }
    if (fixedAccumulator_ > time_.fixedDeltaTime) fixedAccumulator_ = 0;  // drop a backlog

    ForEachBehaviour([](Component& c) {
        if (!c.started_) {
            // Set before the call, so a Start that throws is not tried again.
            c.started_ = true;
            c.Start();
        }
    });
    ForEachBehaviour([](Component& c) {
        // A component added during the Start pass has not started yet and gets its first Update
        // next frame.
        if (c.started_) c.Update();
    });
    RunHooks(FramePhase::Update);
    RunRoutines(WaitKind::NextFrame);
    ForEachBehaviour([](Component& c) {
        if (c.started_) c.LateUpdate();
    });
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    RunRoutines(WaitKind::EndOfFrame);
    Flush();
    inFrame_ = false;
    if (previous) g_current = previous;
}

void World::Flush() {
    RunDestruction();
    // Swept after destruction, so references emptied just now go as well.
    std::erase_if(behaviours_, [](const Ref<Component>& r) { return !r; });
    RunHooks(FramePhase::EndOfFrame);
}

void World::Advance(float seconds, float frameDelta) {
    // Rounds to the nearest frame: 1 s at 1/60 may divide to slightly under 60, which truncation
    // alone would make 59.
    int frames = static_cast<int>(seconds / frameDelta + 0.5f);
    for (int i = 0; i < frames; ++i) Step(frameDelta);
}

GameObject* World::Find(std::string_view path, bool includeInactive) const {
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        // A bare name is searched through the whole tree, depth first.
        std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (g->destroying_ || (!includeInactive && !g->activeInHierarchy_)) continue;
            if (g->name == path) return g;
            // Pushed in reverse so that the first child is popped first.
            for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(*it);
        }
        return nullptr;
    }
    std::string_view rootName = path.substr(0, slash);
    for (auto* root : roots_) {
        if (root->name != rootName || root->destroying_) continue;
        // "UI/Panel/Button" looks for "Panel/Button" below each root named "UI" in turn, so a
        // later root of the same name can still match.
        GameObject* g = root->Find(path.substr(slash + 1));
        if (g && (includeInactive || g->activeInHierarchy_)) return g;
    }
    return nullptr;
}

void Destroy(GameObject* object) {
    if (object) object->world().Destroy(object);
}
void Destroy(Component* component) {
    if (component && component->gameObject()) component->world().Destroy(component);
}

}  // namespace engine
