#pragma once
// A behaviour attached to a game object. Hooks, in the order the world calls them:
//   Awake      - once, when the object is first active in the hierarchy (at once if
//                it already is when the component is added)
//   OnEnable   - each time the component becomes enabled and its object active
//   Start      - once, before the component's first Update (at the start of the
//                next frame's update phase after it became enabled)
//   FixedUpdate, Update, LateUpdate - each frame while enabled and active
//   OnDisable  - each time it stops being enabled/active (also before destruction)
//   OnDestroy  - once, when it is really removed (end of the frame of Destroy)
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class RectTransform;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    RectTransform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Starts a routine on this component; its first step runs now. Returns an invalid
    // handle (and runs nothing) when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls fn once after `delay` seconds of scaled time (a routine on this component).
    RoutineHandle Invoke(std::function<void()> fn, float delay);

    // Convenience sibling lookups.
    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;      // OnDestroy delivered
};

}  // namespace engine
