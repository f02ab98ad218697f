/*
 * Compares the marker's state with the wheel count on each update and switches it only on a
 * difference.
 */
#include "ui/windows/Redtips.h"

#include "engine/core/GameObject.h"
#include "game/Main.h"

void Redtips::Update() {
    engine::GameObject* target = marker ? marker : gameObject();
    const bool shown = Main::instance && Main::instance->wheelCount > 0;
    if (target->activeSelf() != shown) target->SetActive(shown);
}
