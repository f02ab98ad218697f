/*
 * Rolls a reward at each opening and pays it once, either as rolled through the close button or
 * doubled through a reward video. OnShow starts a new opening by raising opening_ and clearing
 * granted_; Take and OnVideoReward both go through Grant, and the window closes only when Grant
 * has paid. Build must set the buttons before OnInit runs, because OnInit attaches their handlers.
 */
#include "ui/windows/AdBubbleWindow.h"

#include "ad/AdManager.h"
#include "ad/PuzzleADManager.h"
#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/CoinsSystem.h"
#include "game/LivesSystem.h"
#include "game/Main.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/windows/Widgets.h"

namespace {

// Layout on the 1080 x 1920 canvas (panel-centred).
struct Layout {
    // Half the panel is 450 by 580. The 120-unit close button centred at (370, 510) reaches 430
    // and 570, so it stays inside the corner.
    static constexpr engine::Vector2 Panel{900, 1160};
    static constexpr engine::Vector2 ClosePos{370, 510};
    static constexpr engine::Vector2 ImagePos{0, 300};
    static constexpr engine::Vector2 ImageSize{220, 220};
    static constexpr engine::Vector2 TitlePos{0, 130};
    static constexpr engine::Vector2 NativePos{0, -140};
    static constexpr engine::Vector2 NativeSize{780, 360};
    static constexpr engine::Vector2 AdBtnPos{0, -420};
    static constexpr engine::Vector2 AdBtnSize{560, 150};
};

void Tip(const std::string& text) {
    if (TipsManager* tips = TipsManager::Instance()) tips->ShowTips(text);
}

}  // namespace

// Kinds other than lives fall back to the gold position, matching how OnShow and Grant treat them
// as coins.
std::string AdBubbleWindow::VideoPosition(AdBubbleType t) {
    return t == AdBubbleType::lives ? "AdBubble_lives" : "AdBubble_gold";
}

void AdBubbleWindow::OnInit() {
    if (CloseBtn) CloseBtn->onClick.AddListener([this] { Take(); });
    if (AdBtn) AdBtn->onClick.AddListener([this] { Watch(); });
}

void AdBubbleWindow::OnShow() {
    OnShow(nullptr);
}

void AdBubbleWindow::OnShow(UIEventData* data) {
    // Makes video callbacks from earlier openings stale before the new reward is rolled.
    ++opening_;
    granted_ = false;
    adBubbleWindowData = UIEventData::As<AdBubbleWindowData>(data);
    // The kind is copied here, so the payout does not read the caller's data object again. Without
    // data the reward is coins.
    type = adBubbleWindowData ? adBubbleWindowData->type : AdBubbleType::gold;
    const auto index = static_cast<size_t>(type);
    if (rewardImage && index < sprites.size() && sprites[index])
        rewardImage->SetSprite(sprites[index]);
    if (type == AdBubbleType::lives) {
        // The upper bound is exclusive: this rolls 1 to 3 lives, and the coin branch rolls 5 to
        // 10.
        reward = engine::Random::Range(1, 4);
        if (rewardTitle) rewardTitle->text = "恭喜获得" + std::to_string(reward) + "体力";
    } else {
        reward = engine::Random::Range(5, 11);
        if (rewardTitle) rewardTitle->text = "恭喜获得" + std::to_string(reward) + "金币";
    }
    if (auto* ads = MorvikGames::ad::AdManager::Instance())
        ads->showNative(native, 0, 0, kNativePosition);
}

void AdBubbleWindow::Take() {
    // A second tap while the window is still fading out gets false from Grant, so it neither pays
    // nor closes again.
    if (Grant(reward)) Close();
}

void AdBubbleWindow::Watch() {
    engine::Ref<AdBubbleWindow> self(this);
    // The callback carries the number of the opening that asked. If a video requested in opening 3
    // reports back during opening 4, the numbers differ and the new reward stays untouched.
    const int opening = opening_;
    auto paid = [self, opening] {
        if (AdBubbleWindow* w = self.Get()) w->OnVideoReward(opening);
    };
    if (PuzzleADManager* ads = PuzzleADManager::Instance())
        ads->ShowRewardVideo(VideoPosition(type), paid);
}

void AdBubbleWindow::OnVideoReward(int opening) {
    // A late or repeated callback from the ad network pays nothing more.
    if (opening != opening_) return;
    // A roll of 7 coins pays 14. reward itself is not changed, and if Take has already paid in
    // this opening, Grant refuses.
    if (Grant(2 * reward)) Close();
}

bool AdBubbleWindow::Grant(int amount) {
    if (granted_) return false;
    // Set before anything is paid out, so a repeated call during the payout is already refused.
    granted_ = true;
    Main* main = Main::instance;
    if (type == AdBubbleType::lives) {
        LivesSystem* lives = main ? main->livesSystem : nullptr;
        // A refused AddLife still uses up this opening's reward and lets the window close; only
        // the tip differs.
        if (lives && !lives->AddLife(amount))
            Tip(kLivesFullTip);
        else
            Tip("体力+" + std::to_string(amount));
    } else {
        if (CoinsSystem* coins = main ? main->coinsSystem : nullptr) coins->BuyCoins(amount);
        Tip("金币+" + std::to_string(amount));
    }
    return true;
}

void AdBubbleWindow::Close() {
    // The native ad is shown by the ad manager rather than by this window's objects, so it has to
    // be taken down separately.
    if (auto* ads = MorvikGames::ad::AdManager::Instance()) ads->hideNative();
    UIManager::Instance()->HideWindow(WindowType::AdBubbleWindow);
}

engine::GameObject* AdBubbleWindow::Build(engine::World&, engine::GameObject* parent) {
    auto frame = widgets::MakeWindowFrame(parent, "AdBubbleWindow", Layout::Panel, "幸运奖励");
    auto* window = frame.root->AddComponent<AdBubbleWindow>();
    window->canvasGroup = frame.group;
    window->WindowContent = frame.content;
    // The order must match AdBubbleType, because OnShow uses the kind as the index.
    window->sprites = {engine::Sprite::Load("Art/Coin"), engine::Sprite::Load("Art/Heart")};
    window->CloseBtn =
        widgets::Button(frame.content, "Close", "Art/Icon_Close", Layout::ClosePos, {120, 120});
    window->rewardImage = widgets::Image(frame.content, "RewardImage", "Art/Coin", Layout::ImagePos,
                                         Layout::ImageSize);
    window->rewardTitle = widgets::Label(frame.content, "RewardTitle", "", Layout::TitlePos,
                                         {800, 100}, 64, widgets::Palette::Red);
    window->rewardTitle->fontStyle = engine::FontStyle::Bold;
    // Where the native ad is placed; a quiet frame while none is filled.
    window->native = widgets::Image(frame.content, "Native", "Art/Counter_Back", Layout::NativePos,
                                    Layout::NativeSize, engine::Color(1, 1, 1, 0.25f))
                         ->gameObject();
    window->AdBtn = widgets::Button(frame.content, "AdBtn", "Art/Button_Red", Layout::AdBtnPos,
                                    Layout::AdBtnSize, "看视频奖励翻倍", 54);
    return frame.root;
}
