/*
 * Runs the window that offers a full refill of lives for a reward video. OnInit wires the buttons
 * and subscribes to the lives system once, so the progress text follows the countdown from then
 * on. Both OnShow forms refresh the lives figure through ShowLives, as does the callback for full
 * lives. ADRecoverHandler starts the video, whose callback refills the lives and closes the
 * window. OnDestroy must end the subscription, since its callbacks hold a plain pointer to this
 * window.
 */
#include "ui/windows/BuyLivesWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ad/PuzzleADManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/LivesSystem.h"
#include "game/Main.h"
#include "config/GameplayConstants.h"
#include "ui/ScaledText.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/windows/Widgets.h"

namespace {

// Looked up afresh on each call and null when there is no Main instance, so callers test the
// result before using it.
LivesSystem* CurrentLives() {
    return Main::instance ? Main::instance->livesSystem : nullptr;
}

void CloseWindow() {
    UIManager::Instance()->HideWindow(WindowType::BuyLivesWindow);
}

}  // namespace

std::string BuyLivesWindow::ProgressText(double secondsLeft) {
    // Rounds down and stops at zero: 125.9 seconds becomes 125, shown as 02 minutes and 05
    // seconds, and a slightly negative value shows 00 and 00.
    const long long whole = std::max(0LL, static_cast<long long>(std::floor(secondsLeft)));
    char buffer[128];
    std::snprintf(buffer, sizeof buffer,
                  "还需要<color=#DA2A01>%02lld分%02lld</color>秒自动增加一点体力", whole / 60,
                  whole % 60);
    return buffer;
}

void BuyLivesWindow::OnInit() {
    if (closeBtn) closeBtn->onClick.AddListener(CloseWindow);
    if (ADRecover) ADRecover->onClick.AddListener([this] { ADRecoverHandler(); });
    if (LivesSystem* lives = CurrentLives()) {
        subscription_ = lives->Subscribe(
            [this](double left, int) {
                if (Recoverprogress) Recoverprogress->text = ProgressText(left);
            },
            [this](int) {
                if (Recoverprogress) Recoverprogress->text = kFullText;
                // The full-lives text replaces the countdown, and the figure is redrawn so that
                // both labels agree.
                ShowLives();
            });
        subscribed_ = true;
    }
}

void BuyLivesWindow::OnDestroy() {
    // The flag records that OnInit really subscribed; the second test covers a lives system that
    // has gone before this window.
    if (subscribed_ && CurrentLives()) CurrentLives()->Unsubscribe(subscription_);
}

void BuyLivesWindow::OnShow() {
    ShowLives();
}

void BuyLivesWindow::OnShow(UIEventData*) {
    ShowLives();
}

void BuyLivesWindow::ShowLives() {
    // Without a lives system the figure falls back to zero out of the maximum.
    const int lives = CurrentLives() ? CurrentLives()->lives() : 0;
    if (Lives)
        Lives->text = std::to_string(lives) + "/" + std::to_string(GameplayConstants::MaxLives);
}

void BuyLivesWindow::ADRecoverHandler() {
    LivesSystem* lives = CurrentLives();
    // Checked before the video is requested, so a player with full lives gets a tip instead of
    // watching for nothing.
    if (!lives || lives->lives() >= GameplayConstants::MaxLives) {
        if (auto* tips = TipsManager::Instance()) tips->ShowTips(kFullTip);
        return;
    }
    auto* rewards = PuzzleADManager::Instance();
    if (!rewards) return;
    // The callback captures nothing and looks the lives system up again when it runs, so it does
    // not depend on this window or on the pointer tested above.
    rewards->ShowRewardVideo(kVideoPosition, [] {
        if (LivesSystem* l = CurrentLives()) l->RefillLives();
        CloseWindow();
    });
}

engine::GameObject* BuyLivesWindow::Build(engine::World&, engine::GameObject* parent) {
    auto frame = widgets::MakeWindowFrame(parent, "BuyLivesWindow", {900, 900}, "体力不足");
    auto* window = frame.root->AddComponent<BuyLivesWindow>();
    window->canvasGroup = frame.group;
    window->WindowContent = frame.content;
    window->closeBtn =
        widgets::Button(frame.content, "Close", "Art/Icon_Close", {370, 380}, {120, 120});
    widgets::Image(frame.content, "Heart", "Art/Heart", {0, 170}, {220, 220});
    // Shares the heart's position, so the figure is centred on the picture.
    window->Lives = widgets::Label(frame.content, "Lives", "", {0, 170}, {220, 120}, 64,
                                   widgets::Palette::Cream);
    window->Lives->fontStyle = engine::FontStyle::Bold;
    window->Recoverprogress =
        widgets::Label(frame.content, "Recoverprogress", "", {0, -40}, {800, 120}, 42);
    ScaledText::Attach(window->Recoverprogress);
    window->ADRecover = widgets::Button(frame.content, "ADRecover", "Art/Button_Red", {0, -260},
                                        {520, 150}, "看视频回满体力", 54);
    return frame.root;
}
