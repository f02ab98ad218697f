/*
 * Shows one idiom and, when pressed, opens the explanation window with a pointer to the item's own
 * record.
 */
#include "ui/windows/ExplainItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/i18n/ScriptLabel.h"
#include "ui/UIManager.h"

void ExplainItem::Start() {
    if (ExplainItemClick) ExplainItemClick->onClick.AddListener([this] { ExplainItemHandler(); });
}

void ExplainItem::Show(int id, const std::string& word, const std::string& traditional) {
    idiomId = id;
    if (!wordScript) wordScript = MorvikGames::i18n::ScriptLabel::AddTo(Word);
    if (wordScript) wordScript->Show(word, traditional);
    // The window receives this record by address, so it must hold the new id before the next
    // press.
    explainWindowData.idiomId = id;
}

void ExplainItem::ExplainItemHandler() {
    UIManager::Instance()->ShowWindow(WindowType::ExplainWindow, &explainWindowData);
}
