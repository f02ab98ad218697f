/*
 * Tints the target graphic by whether the control can be used, combining its own flag with its
 * CanvasGroup state. LateUpdate recomputes the tint each frame, so a group change shows without
 * the control being told.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    LateUpdate();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    // Considers just the control's own flag; the next LateUpdate adds the group state.
    if (Graphic* g = Target()) g->stateTint = interactable_ ? Color::White() : disabledTint;
}

bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && isActiveAndEnabled() &&
           CanvasGroup::InteractableOf(gameObject());
}

void Selectable::LateUpdate() {
    if (Graphic* g = Target())
        g->stateTint = interactable_ && CanvasGroup::InteractableOf(gameObject()) ? Color::White()
                                                                                  : disabledTint;
}

}  // namespace engine
