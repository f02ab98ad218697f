#pragma once
// Scene singleton used by most controllers: the first component of type T claims the
// slot; Instance finds one in the loaded scenes or creates an object for it; a second
// component of T is removed at creation (its object stays).
//
// A controller that overrides Awake must call SingletonComponent<T>::Awake() first.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TypeName.h"

namespace MorvikGames::Singleton {

template <class T>
class SingletonComponent : public engine::Component {
public:
    static T* Instance() { return CreateInstance(); }

    static T* CreateInstance() {
        if (T* live = instance.Get()) return live;
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        instance = world->FindObjectOfType<T>();
        if (!instance) {
            const std::string& name = support::SimpleTypeNameOf<T>();
            engine::Log::Info("Create singleton object: " + name);
            engine::GameObject* object = world->CreateGameObject(name);
            object->DontDestroyOnLoad();
            object->AddComponent<T>();  // its Awake claims the slot
        }
        if (!instance) {
            const std::string& name = support::SimpleTypeNameOf<T>();
            engine::Log::Warning("Can't find singleton object: " + name);
            engine::Log::Error("Can't create singleton object: " + name);
            return nullptr;
        }
        return instance.Get();
    }

    static bool IsInstantiated() { return static_cast<bool>(instance); }

    void Awake() override {
        if (CheckInstance()) AwakeValidly();
    }

    virtual void AwakeValidly() {}

protected:
    void KeepAcrossScenes() {
        engine::GameObject* root = gameObject();
        while (root->parent()) root = root->parent();
        root->DontDestroyOnLoad();
    }

private:
    bool CheckInstance() {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
            KeepAcrossScenes();
            return true;
        }
        if (instance.Get() == self) return true;
        world().Destroy(this);  // the component only; its object stays
        return false;
    }

    static inline engine::Ref<T> instance;
};

}  // namespace MorvikGames::Singleton
