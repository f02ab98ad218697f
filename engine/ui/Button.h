#pragma once
// A pressable control. onClick runs (in registration order) when a press is released
// over the button without dragging, while it is interactable. While pressed, the
// button's transform is scaled by pressedScale (restored on release).
#include "engine/ui/Callbacks.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Callbacks<> onClick;
    float pressedScale = 0.92f;  // 1 = no press feedback

    bool pressed() const { return pressed_; }

    // Runs onClick as a click would (when interactable).
    void Press();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

private:
    void Release();
    bool pressed_ = false;
    Vector3 restScale_{1, 1, 1};
};

}  // namespace engine
