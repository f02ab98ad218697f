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
    subscribed_ = true;
}

void BuyCoinsBar::OnDestroy() {
    if (subscribed_ && Main::instance && Main::instance->coinsSystem)
        Main::instance->coinsSystem->Unsubscribe(subscription_);
}

namespace {
// The plus button overhangs the bar's right end so its touch target is a full 120.
constexpr engine::Vector2 kBuyButtonPos{175, 0};
constexpr engine::Vector2 kBuyButtonSize{120, 120};
}  // namespace

BuyCoinsBar* BuyCoinsBar::Build(engine::GameObject* parent, engine::Vector2 pos) {
    engine::Image* back =
        widgets::Image(parent, "BuyCoinsBar", "Art/Counter_Back", pos, {400, 110});
    auto* bar = back->gameObject()->AddComponent<BuyCoinsBar>();
    widgets::Image(back->gameObject(), "Coin", "Art/Coin", {-160, 0}, {110, 110});
    bar->numCoinsText = widgets::Label(back->gameObject(), "Coins", "", {20, 0}, {240, 90}, 52,
                                       widgets::Palette::Cream);
    bar->buyButton = widgets::Button(back->gameObject(), "Buy", "Art/Button_Round_Gold",
                                     kBuyButtonPos, kBuyButtonSize, "+", 72, widgets::Palette::Red);
    return bar;
}
