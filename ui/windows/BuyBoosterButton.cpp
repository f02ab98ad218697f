/*
 * Shows how many hints the player holds and spends one per tap, or opens the purchase window when
 * none are left. The count lives in the settings, not in the component: each tap, Start and
 * OnEnable read it afresh, and the label is only a copy.
 */
#include "ui/windows/BuyBoosterButton.h"

#include <algorithm>

#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/FillManager.h"
#include "config/GameplayConstants.h"
#include "ui/UIManager.h"
#include "ui/windows/Widgets.h"

int BuyBoosterButton::Amount() {
    // A missing or negative stored value counts as 0, so the label never shows less and a tap
    // leads to the purchase window.
    return std::max(engine::Settings::GetInt(GameplayConstants::TipsKey, 0), 0);
}

void BuyBoosterButton::StoreAmount(int amount) {
    engine::Settings::SetInt(GameplayConstants::TipsKey, std::max(amount, 0));
}

void BuyBoosterButton::Start() {
    // Build assigns Pressed after adding the component, so the handler is attached here and not on
    // creation.
    if (Pressed && !wired_) {
        wired_ = true;
        Pressed->onClick.AddListener([this] { PressedHandler(); });
    }
    UpdateAmount(Amount());
}

void BuyBoosterButton::OnEnable() {
    UpdateAmount(Amount());
}

void BuyBoosterButton::PressedHandler() {
    const int amount = Amount();
    if (amount <= 0) {
        UIManager::Instance()->ShowWindow(WindowType::BuyPropsWindow, nullptr);
        return;
    }
    // A hint is only paid for when it placed a tile (there may be no current blank).
    FillManager* fill = FillManager::Instance;
    if (fill && fill->Tips()) {
        // amount is at least 1 here: with 3 stored, a placed tile leaves 2 in the settings and on
        // the label, while a failed hint leaves 3.
        StoreAmount(amount - 1);
        UpdateAmount(amount - 1);
    }
}

void BuyBoosterButton::UpdateAmount(int amount) {
    if (amountText) amountText->text = "提示x" + std::to_string(amount);
}

BuyBoosterButton* BuyBoosterButton::Build(engine::GameObject* parent, engine::Vector2 pos) {
    engine::Button* button =
        widgets::Button(parent, "BuyBoosterButton", "Art/Button_Gold", pos, {300, 130});
    auto* booster = button->gameObject()->AddComponent<BuyBoosterButton>();
    booster->Pressed = button;
    widgets::Image(button->gameObject(), "Icon", "Art/Icon_Hint", {-95, 0}, {90, 90});
    booster->amountText = widgets::Label(button->gameObject(), "Amount", "", {35, 0}, {190, 100},
                                         52, widgets::Palette::Ink);
    booster->amountText->fontStyle = engine::FontStyle::Bold;
    return booster;
}
