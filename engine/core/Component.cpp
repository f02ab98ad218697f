/*
 * Turns enabled-flag changes into paired OnEnable and OnDisable calls and hands routines to the
 * world with this component as their owner. The transform and world come from the owning object,
 * so both need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

RectTransform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
    if (value && awoken_ && !enabledCalled_ && !destroying_) {
        // Set before the hook runs, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { world().StopRoutine(handle); }
void Component::StopAllRoutines() { world().StopRoutinesOf(this); }

namespace {
// Takes fn by value: the coroutine frame then owns it through the wait, after Invoke has returned.
Routine InvokeAfter(std::function<void()> fn, float delay) {
    co_await WaitForSeconds{delay};
    fn();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> fn, float delay) {
    return StartRoutine(InvokeAfter(std::move(fn), delay));
}

}  // namespace engine
