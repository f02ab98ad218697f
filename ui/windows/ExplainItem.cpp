#include "ui/windows/ExplainItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

void ExplainItem::Start() {
    if (ExplainItemClick) ExplainItemClick->onClick.AddListener([this] { ExplainItemHandler(); });
}

void ExplainItem::Show(int id, const std::string& word) {
    idiomId = id;
    if (Word) Word->text = word;
    explainWindowData.idiomId = id;
}

void ExplainItem::ExplainItemHandler() {
    UIManager::Instance()->ShowWindow(WindowType::ExplainWindow, &explainWindowData);
}
