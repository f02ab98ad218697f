/*
 * Sells one hint prop at a time, for a reward video or for coins. Both ways end in AddProp, which
 * raises the stored count and then updates the hint button found in OnInit. The coin purchase
 * finishes within the press, while the video purchase finishes in a callback that may outlive the
 * window and therefore holds a checked reference to it.
 */
#include "ui/windows/BuyPropsWindow.h"

#include <string>

#include "ad/PuzzleADManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fx/SoundManager.h"
#include "game/CoinsSystem.h"
#include "game/Main.h"
#include "config/GameplayConstants.h"
#include "ui/ScaledText.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/windows/BuyBoosterButton.h"
#include "ui/windows/Widgets.h"

namespace {

void CloseWindow() {
    UIManager::Instance()->HideWindow(WindowType::BuyPropsWindow);
}

}  // namespace

void BuyPropsWindow::OnInit() {
    // Held as a checked reference, since the hint button is not part of this window and may be
    // destroyed separately.
    buyButton = world().FindObjectOfType<BuyBoosterButton>(true);
    if (closeBtn) closeBtn->onClick.AddListener(CloseWindow);
    if (adBuyBtn) adBuyBtn->onClick.AddListener([this] { AdBuyHandler(); });
    if (coinBuyBtn) coinBuyBtn->onClick.AddListener([this] { CoinBuyHandler(); });
}

void BuyPropsWindow::AddProp() {
    // The stored count is the source of truth, not the button's text: a stored 2 becomes 3, is
    // saved, and only then is shown. With no button left, the saved count still stands.
    const int amount = BuyBoosterButton::Amount() + 1;
    BuyBoosterButton::StoreAmount(amount);
    if (BuyBoosterButton* button = buyButton.Get()) button->UpdateAmount(amount);
}

void BuyPropsWindow::AdBuyHandler() {
    engine::Ref<BuyPropsWindow> self(this);
    auto* rewards = PuzzleADManager::Instance();
    if (!rewards) return;
    // The prop is added in the callback rather than at the press. The window reference is tested
    // there before AddProp is called on it.
    rewards->ShowRewardVideo(kVideoPosition, [self] {
        if (BuyPropsWindow* w = self.Get()) w->AddProp();
        CloseWindow();
    });
}

void BuyPropsWindow::CoinBuyHandler() {
    CoinsSystem* coins = Main::instance ? Main::instance->coinsSystem : nullptr;
    // Having exactly the price is enough; one coin less, or no coins system, gives the tip and
    // changes nothing.
    if (!coins || coins->coins() < GameplayConstants::TipsPropsCost) {
        if (auto* tips = TipsManager::Instance()) tips->ShowTips(kNoCoinsTip);
    } else {
        // The coins are taken before the prop is added, and both happen in the same call, after
        // the balance check.
        coins->SpendCoins(GameplayConstants::TipsPropsCost);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("ReceiveGold");
        AddProp();
    }
    // Reached on both branches, so the window also closes when the coins were too few.
    CloseWindow();
}

engine::GameObject* BuyPropsWindow::Build(engine::World&, engine::GameObject* parent) {
    auto frame = widgets::MakeWindowFrame(parent, "BuyPropsWindow", {900, 900}, "提示不足");
    auto* window = frame.root->AddComponent<BuyPropsWindow>();
    window->canvasGroup = frame.group;
    window->WindowContent = frame.content;
    window->closeBtn =
        widgets::Button(frame.content, "Close", "Art/Icon_Close", {370, 380}, {120, 120});
    widgets::Image(frame.content, "Icon", "Art/Icon_Hint", {0, 160}, {220, 220});
    ScaledText::Attach(
        widgets::Label(frame.content, "Text", "获得一个提示", {0, -10}, {800, 90}, 48));
    window->adBuyBtn = widgets::Button(frame.content, "AdBuy", "Art/Button_Red", {-200, -240},
                                       {360, 150}, "看视频", 54);
    // The price on the label comes from the same constant that CoinBuyHandler checks and charges,
    // so the two cannot drift apart.
    window->coinBuyBtn = widgets::Button(
        frame.content, "CoinBuy", "Art/Button_Gold", {200, -240}, {360, 150},
        std::to_string(GameplayConstants::TipsPropsCost) + "元宝", 54, widgets::Palette::Ink);
    return frame.root;
}
