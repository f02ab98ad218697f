#pragma once
// Locked scene singleton of the red-envelope client family. Instance finds or creates
// the component under a lock and returns null for good once the instance was destroyed
// (the application is quitting).
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TypeName.h"

namespace morvik {

template <class T>
class SingletonComponent : public engine::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            engine::Log::Warning("[Singleton] Instance '" + support::FullTypeNameOf<T>() +
                                 "' already destroyed on application quit. Won't create again - "
                                 "returning null.");
            return nullptr;
        }
        std::lock_guard guard(_lock);
        engine::World* world = engine::World::Current();
        if (!_instance && world) {
            _instance = world->FindObjectOfType<T>();
            if (world->FindObjectsOfType<T>().size() > 1) {
                engine::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 "
                    "singleton! Reopening the scene might fix it.");
            } else if (!_instance) {
                engine::GameObject* object = world->CreateGameObject("");
                _instance = object->AddComponent<T>();
                object->name = "(singleton) " + support::FullTypeNameOf<T>();
                object->DontDestroyOnLoad();
            }
        }
        return _instance.Get();
    }

    void Awake() override { applicationIsQuitting = false; }
    void OnDestroy() override { applicationIsQuitting = true; }

    // A new run of the game (a fresh world) may create the instance again.
    static void ResetForNewWorld() {
        std::lock_guard guard(_lock);
        applicationIsQuitting = false;
        _instance.Reset();
    }

private:
    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};

}  // namespace morvik
