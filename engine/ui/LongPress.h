#pragma once
// Press and hold on this object: once the pointer has stayed down on it for
// holdSeconds (unscaled game time) without leaving it or dragging, onLongPress runs
// and the release that follows is not a click. It sits beside a Button just as well:
// a short press stays that button's click.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class LongPress : public Component, public IPointerHoldHandler {
public:
    float holdSeconds = 0.5f;
    // Asked when the time is up; false leaves the press an ordinary one (a click on
    // release). Empty: every hold is taken.
    std::function<bool()> accepts;
    Callbacks<> onLongPress;

    float HoldSeconds() const override { return holdSeconds; }
    bool OnPointerHold(PointerEventData& e) override;
};

}  // namespace engine
