/*
 * Shows the titles ladder in a scroll list that opens at the player's rung. OnShow reads the
 * stored grade and gives the list a row factory, a row count and a callback; the list then asks
 * FillRow to fill rows by index. gradeId has to be set before the list opens, because FillRow
 * compares every title with it.
 */
#include "ui/windows/FameWindow.h"

#include "config/GameplayConstants.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UIManager.h"
#include "ui/UIScrollControl.h"
#include "ui/windows/FameItem.h"
#include "ui/windows/ScrollList.h"
#include "ui/windows/Upgrade.h"
#include "ui/windows/UpgradeManager.h"
#include "ui/windows/Widgets.h"

namespace {

// Layout on the 1080 x 1920 canvas (panel-centred).
struct Layout {
    static constexpr engine::Vector2 Panel{960, 1560};
    static constexpr engine::Vector2 ClosePos{410, 700};
    static constexpr engine::Vector2 ListPos{0, -50};
    static constexpr engine::Vector2 ListSize{860, 1320};
    static constexpr engine::Vector2 BarPos{445, -50};
};

}  // namespace

void FameWindow::OnInit() {
    if (closeBtn)
        closeBtn->onClick.AddListener(
            [] { UIManager::Instance()->HideWindow(WindowType::FameWindow); });
}

// The window needs no data, so both ways of opening do the same.
void FameWindow::OnShow(UIEventData*) {
    OnShow();
}

void FameWindow::OnShow() {
    // The setting holds the grade reached and gradeId the next one: a new player has 0 stored and
    // gets 1.
    gradeId = engine::Settings::GetInt(Upgrade::GradeKey(name), 0) + 1;
    if (!shopSv) return;
    // The callback holds a plain this pointer, so the list must not call it once the window is
    // gone.
    shopSv->OpenControl(ItemPrefab, GameplayConstants::FamesNum, kRowHeight,
                        [this](int index, engine::GameObject* row) { FillRow(index, row); });
    shopSv->MoveToIndex(gradeId);
}

void FameWindow::FillRow(int index, engine::GameObject* row) {
    const UpgradeManager* ladder = UpgradeManager::Instance();
    FameItem* item = row ? row->GetComponent<FameItem>() : nullptr;
    // The row count comes from a constant and the titles from the ladder, so an index beyond the
    // loaded titles leaves its row unfilled.
    if (!ladder || !item || index < 0 || index >= static_cast<int>(ladder->FameObjects.size()))
        return;
    item->Show(ladder->FameObjects[static_cast<size_t>(index)], gradeId,
               GameplayConstants::FamesNum, ladder->GetUpgradeSprite(UpgradeManager::kFame, index));
}

engine::GameObject* FameWindow::Build(engine::World&, engine::GameObject* parent) {
    auto frame = widgets::MakeWindowFrame(parent, "FameWindow", Layout::Panel, "官职");
    auto* window = frame.root->AddComponent<FameWindow>();
    window->canvasGroup = frame.group;
    window->WindowContent = frame.content;
    window->closeBtn =
        widgets::Button(frame.content, "Close", "Art/Icon_Close", Layout::ClosePos, {120, 120});
    window->ItemPrefab = &FameItem::Build;

    Tools::UI::UIScrollControl* control = widgets::ScrollList(
        frame.content, "List", Layout::ListPos, Layout::ListSize, Layout::BarPos);
    window->shopSv = control;
    return frame.root;
}
