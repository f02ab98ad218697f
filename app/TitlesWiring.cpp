/*
 * Fills the game controller's title and ad-bubble hooks with lambdas that forward to the two
 * managers.
 */
#include "app/TitlesWiring.h"

#include "engine/core/Object.h"
#include "game/Main.h"
#include "ui/windows/ADBubbleManager.h"
#include "ui/windows/UpgradeManager.h"

namespace app {

void WireTitles(Main& main, UpgradeManager& titles, ADBubbleManager& bubble) {
    // The lambdas copy these Refs and ask Get() on each call, so no hook keeps a bare pointer to a
    // manager.
    engine::Ref<UpgradeManager> titlesRef(&titles);
    engine::Ref<ADBubbleManager> bubbleRef(&bubble);
    GameHooks& h = main.hooks;
    h.initTitles = [titlesRef] {
        if (UpgradeManager* t = titlesRef.Get()) t->Init();
    };
    h.levelsToNextTitle = [titlesRef](int reallevelId) {
        const UpgradeManager* t = titlesRef.Get();
        // -1 is the answer when the ladder is gone.
        return t ? t->GetDiffer(reallevelId) : -1;
    };
    h.initAdBubble = [bubbleRef] {
        if (ADBubbleManager* b = bubbleRef.Get()) b->Init();
    };
    h.showAdBubble = [bubbleRef] {
        if (ADBubbleManager* b = bubbleRef.Get()) b->ShowBubble();
    };
}

}  // namespace app
