#pragma once
// The lucky-wheel marker: shown exactly while the player has wheel turns left.
#include "engine/core/Component.h"

class Redtips : public engine::Component {
public:
    // The marker (a child of this object: a hidden object runs no updates, so the
    // component stays on a shown one). This object itself when unset.
    engine::GameObject* marker = nullptr;
    void Update() override;
};
