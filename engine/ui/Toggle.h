#pragma once
// An on/off control. A click flips isOn and runs onValueChanged(isOn); `graphic`
// (the check mark) is shown only while on.
#include "engine/core/Object.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<GameObject> graphic;  // shown while on
    Callbacks<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the value; notifies only when it changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;

private:
    void Refresh();
    bool isOn_ = false;
};

}  // namespace engine
