#pragma once
// Sits on every effect object: once all of the effect's particle bursts have
// stopped (at once when it has none), hands the object back to the effect manager
// for reuse.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ParticleBurst.h"

class EffectHandler : public engine::Component {
public:
    // The bursts on this object and its children, found at the first frame.
    std::vector<engine::Ref<engine::ParticleBurst>> particleSystems;

    void Start() override;
    void Update() override;

private:
    bool AllStopped() const;
};
