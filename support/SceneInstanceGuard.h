#pragma once
// Duplicate guard for controllers placed in a scene with a static instance of their
// own: the first one is kept (and survives scene loads), a later one takes its whole
// object away with it.
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace support {

enum class DuplicateRemoval {
    EndOfFrame,  // destroyed with the rest of the frame's removals, silently
    Immediate,   // taken out of play at once (inactive), after the given warning
};

template <class T>
bool ClaimSceneInstance(engine::Ref<T>& slot, T* self,
                        DuplicateRemoval removal = DuplicateRemoval::EndOfFrame,
                        std::string_view warning = {}) {
    if (slot && slot.Get() != self) {
        engine::GameObject* object = self->gameObject();
        if (removal == DuplicateRemoval::Immediate) {
            if (!warning.empty()) engine::Log::Warning(warning);
            // We are inside the newcomer's own creation hook, so freeing it here would
            // leave its creator holding a dangling pointer: it stops taking part now
            // and is freed with the frame's other removals.
            object->SetActive(false);
            object->world().Destroy(object);
        } else {
            object->world().Destroy(object);
        }
        return false;
    }
    slot = self;
    engine::GameObject* root = self->gameObject();
    while (root->parent()) root = root->parent();
    root->DontDestroyOnLoad();
    return true;
}

}  // namespace support
