#pragma once
// Null-safe steps on the views the red-envelope screens hold by reference: a view
// that has gone (its scene unloaded) is skipped.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace redpacket_views {

inline void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* o = obj.Get()) o->SetActive(active);
}
inline bool IsActive(const engine::Ref<engine::GameObject>& obj) {
    engine::GameObject* o = obj.Get();
    return o && o->activeSelf();
}
inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace redpacket_views
