#pragma once
// Group opacity and interaction for an object and everything under it. Alphas of
// nested groups multiply; interactable/blocksRaycasts false on any ancestor group
// applies to the whole subtree.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;             // 0..1, multiplies every graphic below
    bool interactable = true;    // false: controls below ignore presses
    bool blocksRaycasts = true;  // false: graphics below are invisible to the pointer

    // Product of the alphas of all enabled groups on `object` and its ancestors.
    static float AlphaOf(const GameObject* object);
    static bool InteractableOf(const GameObject* object);
    static bool BlocksRaycastsOf(const GameObject* object);
};

}  // namespace engine
