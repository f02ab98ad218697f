#pragma once
// A reuse pool of objects made from one template. Objects are made as children of
// the pool's object, each with a PooledObject pointing back here; they are never
// destroyed by the pool. Main thread only.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

class ObjectPool;

// Marks an object made by a pool.
class PooledObject : public engine::Component {
public:
    engine::Ref<ObjectPool> pool;  // the pool that made it
};

class ObjectPool : public engine::Component {
public:
    // The object to copy: builds one under the given parent. ("template" in the scene
    // set-up; the word is reserved in C++.)
    engine::Resources::PrefabFactory objectTemplate;
    int initialSize = 0;                                     // objects made at the first frame
    std::vector<engine::Ref<engine::GameObject>> instances;  // idle objects, top = back

    void Start() override;

    // An active object: an idle one when there is one, else a new one. Null (logged)
    // when there is no template or it made nothing.
    engine::GameObject* GetObject();
    // Deactivates `obj` and keeps it for reuse (once, however often it is returned).
    void ReturnObject(engine::GameObject* obj);

    // Objects made so far (idle or in use).
    int CreatedCount() const { return created_; }

private:
    engine::GameObject* Make();
    int created_ = 0;
};
