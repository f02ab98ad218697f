/*
 * Shows a press by scaling the transform and runs onClick on a click; pointer up and disabling
 * share one release path.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    // A second down while pressed would save the shrunk scale as the rest scale.
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    restScale_ = transform().localScale;
    transform().localScale = restScale_ * pressedScale;
}

void Button::OnPointerUp(PointerEventData&) {
    Release();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnDisable() {
    Release();
}

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    transform().localScale = restScale_;
}

}  // namespace engine
