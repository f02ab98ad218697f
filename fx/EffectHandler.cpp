/*
 * Collects the object's bursts once in Start, then polls them in Update until none is playing and
 * gives the object up, or merely deactivates it when no manager is alive.
 */
#include "fx/EffectHandler.h"

#include "engine/core/GameObject.h"
#include "fx/EffectManager.h"

void EffectHandler::Start() {
    particleSystems.clear();
    for (engine::ParticleBurst* burst :
         gameObject()->GetComponentsInChildren<engine::ParticleBurst>(true))
        particleSystems.push_back(burst);
}

bool EffectHandler::AllStopped() const {
    // A burst destroyed meanwhile reads as null and counts as stopped.
    for (const auto& burst : particleSystems)
        if (engine::ParticleBurst* b = burst.Get(); b && b->isPlaying()) return false;
    return true;
}

void EffectHandler::Update() {
    if (!AllStopped()) return;
    if (EffectManager* manager = EffectManager::instance.Get())
        manager->ReturnPool(gameObject());
    else
        gameObject()->SetActive(false);
}
