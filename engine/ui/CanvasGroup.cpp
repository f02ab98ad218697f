/*
 * Answers group queries by climbing from an object through its parents at the time of the call,
 * with nothing cached. Disabled groups are skipped, and an object under no group gets alpha 1 and
 * true for both flags.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <class F>
bool AllGroups(const GameObject* object, F pass) {
    // The first enabled group that fails ends the climb, since no ancestor can turn the answer
    // back.
    for (const GameObject* g = object; g; g = g->parent())
        for (auto* group : g->GetComponents<CanvasGroup>())
            if (group->enabled() && !pass(*group)) return false;
    return true;
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* object) {
    float a = 1;
    for (const GameObject* g = object; g; g = g->parent())
        for (auto* group : g->GetComponents<CanvasGroup>())
            if (group->enabled()) a *= group->alpha;
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject* object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine
