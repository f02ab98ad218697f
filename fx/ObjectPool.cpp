/*
 * Keeps idle objects on a stack: GetObject pops and activates one or has Make build another, and
 * ReturnObject deactivates it and pushes it back. Start fills the stack through the same Make.
 */
#include "fx/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

void ObjectPool::Start() {
    for (int i = 0; i < initialSize; ++i) {
        engine::GameObject* obj = Make();
        // A template that fails once ends the filling, so the error is logged once and not
        // `initialSize` times.
        if (!obj) break;
        obj->SetActive(false);
        instances.push_back(obj);
    }
}

engine::GameObject* ObjectPool::Make() {
    if (!objectTemplate) {
        engine::Log::Error("ObjectPool " + gameObject()->name + ": no template");
        return nullptr;
    }
    engine::GameObject* obj = objectTemplate(world(), gameObject());
    if (!obj) {
        engine::Log::Error("ObjectPool " + gameObject()->name + ": the template made nothing");
        return nullptr;
    }
    if (obj->parent() != gameObject()) obj->SetParent(gameObject());
    // A marker the template already carries is reused and pointed at this pool.
    PooledObject* marker = obj->GetComponent<PooledObject>();
    if (!marker) marker = obj->AddComponent<PooledObject>();
    marker->pool = this;
    ++created_;
    return obj;
}

engine::GameObject* ObjectPool::GetObject() {
    engine::GameObject* obj = nullptr;
    // Entries destroyed while idle are popped and dropped until a live one turns up or the stack
    // is empty.
    while (!obj && !instances.empty()) {
        obj = instances.back().Get();  // null when destroyed from outside
        instances.pop_back();
    }
    if (!obj) obj = Make();
    if (obj) obj->SetActive(true);
    return obj;
}

void ObjectPool::ReturnObject(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    // Without this check an object returned twice would be stacked twice and handed to two users
    // at once.
    const bool idle =
        std::any_of(instances.begin(), instances.end(),
                    [obj](const engine::Ref<engine::GameObject>& r) { return r == obj; });
    if (!idle) instances.push_back(obj);
}
