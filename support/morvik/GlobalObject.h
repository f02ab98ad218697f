/*
 * Finds or builds the one live T: a cached reference answers first, and otherwise the template is
 * instantiated, checked for a T component, parented and only then cached.
 */
#pragma once
// A controller made from its resource template (registered under T's simple type
// name) and placed under the shared object "GameManagers".
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "support/TypeName.h"

namespace morvik {

template <class T>
class GlobalObject : public engine::Component {
public:
    static T* GetInstance() {
        if (T* live = s_instance.Get()) return live;
        engine::World* world = engine::World::Current();
        const std::string& name = support::SimpleTypeNameOf<T>();
        engine::GameObject* copy = world ? engine::Resources::Instantiate(name, nullptr, world) : nullptr;
        T* component = copy ? copy->GetComponent<T>() : nullptr;
        if (!component) {
            // A copy without a T is removed at once, so that failed calls leave no stray objects
            // in the world.
            if (copy) world->DestroyImmediate(copy);
            engine::Log::Error("Prefab for game manager " + name + " is not found");
            return s_instance.Get();
        }
        // A component was found, so world cannot be null from here on.
        engine::GameObject* managers = world->Find("GameManagers", true);
        if (!managers) {
            managers = world->CreateGameObject("GameManagers");
            managers->DontDestroyOnLoad();
        }
        copy->SetParent(managers);
        s_instance = component;
        return component;
    }

private:
    static inline engine::Ref<T> s_instance;
};

}  // namespace morvik
