/*
 * Resolves a window's two optional parts on demand; a group found or added is stored for later
 * calls, the content fallback is not.
 */
#include "ui/WindowBase.h"

engine::CanvasGroup& WindowBase::Group() {
    if (!canvasGroup) {
        engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
        canvasGroup = group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
    }
    return *canvasGroup.Get();
}

engine::GameObject& WindowBase::Content() {
    if (engine::GameObject* content = WindowContent.Get()) return *content;
    return *gameObject();
}
