/*
 * Polls the idiom notebook on each update and rewrites the badge when the count differs from the
 * last one shown, so nothing has to tell the button about new idioms. A tap opens the notebook
 * window.
 */
#include "ui/windows/NotebookButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/IdiomNotebook.h"
#include "ui/UIManager.h"

std::string NotebookButton::CountText(int count) {
    constexpr int kMostShown = 999;
    return count > kMostShown ? std::to_string(kMostShown) + "+" : std::to_string(count);
}

void NotebookButton::Start() {
    if (!button) button = GetComponent<engine::Button>();
    if (button) button->onClick.AddListener([this] { OpenNotebook(); });
}

void NotebookButton::Update() {
    const IdiomNotebook* notebook = IdiomNotebook::Instance();
    const int n = notebook ? notebook->Count() : 0;
    // The starting -1 differs even from an empty notebook, so the first update sets the badge.
    if (n == shown_) return;
    shown_ = n;
    if (count) count->text = CountText(n);
    if (badge && badge->activeSelf() != (n > 0)) badge->SetActive(n > 0);
}

void NotebookButton::OpenNotebook() {
    if (UIManager* windows = UIManager::Instance())
        windows->ShowWindow(WindowType::NotebookWindow, nullptr);
}
