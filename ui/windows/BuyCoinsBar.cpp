/*
 * Shows the coin total with grouped digits; Build makes the bar, Start fills the label and
 * subscribes it to later changes, and OnDestroy ends that subscription.
 */
#include "ui/windows/BuyCoinsBar.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CoinsSystem.h"
#include "game/Main.h"
#include "ui/windows/Widgets.h"

std::string BuyCoinsBar::FormatCoins(long long coins) {
    const bool negative = coins < 0;
    std::string digits = std::to_string(negative ? -coins : coins);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: for 1234567 that is at i =
        // 1 (six left) and i = 4 (three left), giving "1,234,567". The i > 0 test keeps "123" from
        // becoming ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void BuyCoinsBar::Start() {
    CoinsSystem* coins = Main::instance ? Main::instance->coinsSystem : nullptr;
    if (!coins) return;
    if (numCoinsText) numCoinsText->text = FormatCoins(coins->coins());
    subscription_ = coins->Subscribe([this](int c) {
        if (numCoinsText) numCoinsText->text = FormatCoins(c);
    });
    // Set only after a subscription exists, so OnDestroy never passes the default id 0 for a bar
    // that found no coins system.
    subscribed_ = true;
}

void BuyCoinsBar::OnDestroy() {
    if (subscribed_ && Main::instance && Main::instance->coinsSystem)
        Main::instance->coinsSystem->Unsubscribe(subscription_);
}

BuyCoinsBar* BuyCoinsBar::Build(engine::GameObject* parent, engine::Vector2 pos) {
    widgets::CounterBar shell =
        widgets::MakeCounterBar(parent, "BuyCoinsBar", pos, "Coin", "Art/Coin");
    auto* bar = shell.back->AddComponent<BuyCoinsBar>();
    bar->numCoinsText =
        widgets::Label(shell.back, "Coins", "", {20, 0}, {240, 90}, 52, widgets::Palette::Cream);
    bar->buyButton = shell.buyButton;
    return bar;
}
