/*
 * Keeps a lives number and a countdown in step with the lives system. Start writes the current
 * number and subscribes two callbacks, one for a running countdown and one for full lives, and
 * both rewrite the two labels. The buy button leads to BuyHandler, which checks the count at the
 * moment of the press. OnDestroy drops the subscription, because the callbacks hold a plain
 * pointer to this bar.
 */
#include "ui/windows/BuyLivesBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LivesSystem.h"
#include "game/Main.h"
#include "config/GameplayConstants.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/windows/Widgets.h"

std::string BuyLivesBar::FormatTime(double secondsLeft) {
    // Part seconds are dropped and negative time becomes zero: 125.9 gives "02:05" and -0.5 gives
    // "00:00". Minutes are not split into hours, so 3600 gives "60:00".
    const long long whole = std::max(0LL, static_cast<long long>(std::floor(secondsLeft)));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", whole / 60, whole % 60);
    return buffer;
}

void BuyLivesBar::Start() {
    // Wired before the lives check, so the button responds even when there is no lives system to
    // subscribe to.
    if (buyButton) buyButton->onClick.AddListener([this] { BuyHandler(); });
    LivesSystem* lives = Main::instance ? Main::instance->livesSystem : nullptr;
    if (!lives) return;
    if (numLivesText) numLivesText->text = std::to_string(lives->lives());
    subscription_ = lives->Subscribe(
        [this](double left, int n) {
            if (numLivesText) numLivesText->text = std::to_string(n);
            if (timeToNextLifeText) timeToNextLifeText->text = FormatTime(left);
        },
        [this](int n) {
            if (numLivesText) numLivesText->text = std::to_string(n);
            if (timeToNextLifeText) timeToNextLifeText->text = kFullText;
        });
    subscribed_ = true;
}

void BuyLivesBar::OnDestroy() {
    if (subscribed_ && Main::instance && Main::instance->livesSystem)
        Main::instance->livesSystem->Unsubscribe(subscription_);
}

void BuyLivesBar::BuyHandler() {
    LivesSystem* lives = Main::instance ? Main::instance->livesSystem : nullptr;
    // A missing lives system takes the same path as full lives: a tip, and no window.
    if (!lives || lives->lives() >= GameplayConstants::MaxLives) {
        if (auto* tips = TipsManager::Instance()) tips->ShowTips(kFullTip);
        return;
    }
    UIManager::Instance()->ShowWindow(WindowType::BuyLivesWindow, nullptr);
}

BuyLivesBar* BuyLivesBar::Build(engine::GameObject* parent, engine::Vector2 pos) {
    widgets::CounterBar shell =
        widgets::MakeCounterBar(parent, "BuyLivesBar", pos, "Heart", "Art/Heart");
    auto* bar = shell.back->AddComponent<BuyLivesBar>();
    bar->live = shell.icon;
    // The number is a child of the heart icon, so it is placed relative to the heart, while the
    // countdown belongs to the bar itself.
    bar->numLivesText = widgets::Label(bar->live->gameObject(), "Lives", "", {0, 0}, {100, 80}, 48,
                                       widgets::Palette::Cream);
    bar->numLivesText->fontStyle = engine::FontStyle::Bold;
    bar->timeToNextLifeText =
        widgets::Label(shell.back, "NextLife", "", {10, 0}, {200, 90}, 52, widgets::Palette::Cream);
    bar->buyButton = shell.buyButton;
    return bar;
}
