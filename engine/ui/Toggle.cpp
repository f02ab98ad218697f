/*
 * Awake and both setters go through Refresh, so the graphic's active state follows isOn_.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    Refresh();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    // Stored before Invoke, so a listener setting the same value returns early.
    isOn_ = value;
    Refresh();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    Refresh();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Refresh() {
    if (GameObject* g = graphic.Get()) g->SetActive(isOn_);
}

}  // namespace engine
