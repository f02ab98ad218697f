#pragma once
// Base of the controls (Button, Toggle, InputField, Scrollbar): interactable flag
// and a disabled tint on the target graphic.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IInteractable {
public:
    // The graphic that shows the control's state; defaults to a Graphic on this object.
    Ref<Graphic> targetGraphic;
    Color disabledTint{0.7f, 0.7f, 0.7f, 1};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);

    // This control and every CanvasGroup above it allow interaction, and it is active.
    bool IsInteractable() const override;

    void Awake() override;
    void LateUpdate() override;  // keeps the tint in step with group interactability

protected:
    Graphic* Target() const;
    bool interactable_ = true;
};

}  // namespace engine
